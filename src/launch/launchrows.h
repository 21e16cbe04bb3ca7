#pragma once
// The popup menu's launch commands, one row each: the menu item that runs it,
// the row's name, the settings value naming the program (or nullptr and a
// fixed program), and the parameter text (or nullptr for none). Each row also
// gives TForm1 the item's handler, named after the item with "Click" added
// (KestrunRD1Click), which Form1.dfm names as the item's OnClick.
#include "launch/launch.h"

// clang-format off
#define TOLVANE_LAUNCH_ROWS(ROW)                                                              \
    ROW(KestrunRD1,       "L1",  "Browser", nullptr, kMakerHomePage)                          \
    ROW(TolvaneHomePage1, "L2",  "Browser", nullptr, "http://www.kestrun.example/Tolvane/")   \
    ROW(DownloadSite1,    "L3",  "Browser", nullptr, "http://www.download.com")               \
    ROW(NagFreeSite1,     "L4",  "Browser", nullptr, "http://www.freewarefiles.com")          \
    ROW(SharewareSite1,   "L5",  "Browser", nullptr, "http://www.tucows.com")                 \
    ROW(Yahoo1,           "L6",  "Browser", nullptr, "http://www.yahoo.com")                  \
    ROW(ZDNet1,           "L7",  "Browser", nullptr, "http://www.zdnet.com")                  \
    ROW(Loadbrowser1,     "L8",  "Browser", nullptr, nullptr)                                 \
    ROW(CheckEmail1,      "L9",  "Email",   nullptr, nullptr)                                 \
    ROW(ICQ1,             "L10", "ICQ",     nullptr, nullptr)                                 \
    ROW(AOLBuddyList1,    "L11", "AOL",     nullptr, nullptr)                                 \
    ROW(Telnet1,          "L12", "Telnet",  nullptr, nullptr)                                 \
    ROW(MiscNet11,        "L13", "NetApp",  nullptr, nullptr)                                 \
    ROW(Sendusfeedback1,  "L14", nullptr,   kFeedbackAddress, nullptr)
// clang-format on
