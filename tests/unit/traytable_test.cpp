// The notification area's table of icons: what each request does to it and
// what the request returns, the same on every window system.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/win/shellapi.h"

namespace vcl {
// A failing comparison names the fields.
static void PrintTo(const TrayIcon& icon, std::ostream* out) {
    *out << "{window " << icon.window << ", id " << icon.id << ", message " << icon.notifies << "/" << icon.callback
         << ", icon " << icon.icon << ", tip " << icon.hasTip << " \"" << icon.tip << "\"}";
}
} // namespace vcl

namespace {

using vcl::TrayChange;
using vcl::TrayIcon;
using win::NIF_ICON;
using win::NIF_MESSAGE;
using win::NIF_TIP;
using win::NIM_ADD;
using win::NIM_DELETE;
using win::NIM_MODIFY;

// Every field flag these tests use, so an add or modify with kAll writes the message, the icon and
// the tip together.
constexpr std::uint32_t kAll = NIF_MESSAGE | NIF_ICON | NIF_TIP;

// One request: the record's window, id, flags and fields, and what the
// request should return.
struct Request {
    // NIM_ADD, NIM_MODIFY or NIM_DELETE; the last case sends 3 to check that an unknown request is
    // refused.
    unsigned request;
    // Window and id together pick the icon, so id 1 under window 0x10 and id 1 under 0x20 are two
    // entries.
    std::uint32_t window;
    std::uint32_t id;
    std::uint32_t flags;
    // The callback, icon and tip are only taken when the flags name them; otherwise the values
    // here are ignored, like the 99 and 9 in the tip-only modify.
    unsigned callback;
    std::uint32_t icon;
    const char* tip;
    // The expected return of Shell_NotifyIconA: 1 when the request is accepted, 0 when it is
    // refused.
    int result;
};

// One scenario, run on a fresh backend so that its table starts empty.
struct Case {
    const char* what;
    std::vector<Request> requests;
    std::vector<TrayIcon> icons;   // the table after them, in key order
    std::vector<TrayChange> shown; // what the window system was given to show
};

// Zeroes the whole record first, so any field the request does not set reaches Shell_NotifyIconA
// as zero.
int Send(const Request& r) {
    win::NOTIFYICONDATAA data;
    std::memset(&data, 0, sizeof data);
    data.cbSize = sizeof data;
    data.hWnd = r.window;
    data.uID = r.id;
    data.uFlags = r.flags;
    data.uCallbackMessage = r.callback;
    data.hIcon = r.icon;
    // At most size - 1 bytes are copied, and the last byte keeps the zero from memset, so the tip
    // stays terminated even when r.tip is longer.
    std::strncpy(data.szTip, r.tip, sizeof data.szTip - 1);
    return win::Shell_NotifyIconA(r.request, &data);
}

// The icon that an add with kAll leaves behind: window 0x10, id 1, callback 32868, icon 5 and tip
// "first", with the message and tip marked as present.
const TrayIcon kFirst{0x10, 1, true, 32868, 5, true, "first"};

// A refused request (result 0) adds nothing to `shown`: after a second add of the same icon there
// is still only one Add.
const Case kCases[] = {
    {"an add keeps the fields its flags name",
     {{NIM_ADD, 0x10, 1, kAll, 32868, 5, "first", 1}},
     {kFirst},
     {TrayChange::Add}},
    {"an add without flags keeps none of the fields",
     {{NIM_ADD, 0x10, 1, 0, 32868, 5, "first", 1}},
     {{0x10, 1, false, 0, 0, false, ""}},
     {TrayChange::Add}},
    {"a modify of the tip alone keeps the icon and the message",
     {{NIM_ADD, 0x10, 1, kAll, 32868, 5, "first", 1}, {NIM_MODIFY, 0x10, 1, NIF_TIP, 99, 9, "second", 1}},
     {{0x10, 1, true, 32868, 5, true, "second"}},
     {TrayChange::Add, TrayChange::Modify}},
    {"a modify of the icon alone keeps the tip and the message",
     {{NIM_ADD, 0x10, 1, kAll, 32868, 5, "first", 1}, {NIM_MODIFY, 0x10, 1, NIF_ICON, 99, 9, "", 1}},
     {{0x10, 1, true, 32868, 9, true, "first"}},
     {TrayChange::Add, TrayChange::Modify}},
    {"a modify of the message alone keeps the icon and the tip",
     {{NIM_ADD, 0x10, 1, NIF_ICON | NIF_TIP, 0, 5, "first", 1}, {NIM_MODIFY, 0x10, 1, NIF_MESSAGE, 32868, 0, "", 1}},
     {kFirst},
     {TrayChange::Add, TrayChange::Modify}},
    {"a modify without flags changes nothing and is accepted",
     {{NIM_ADD, 0x10, 1, kAll, 32868, 5, "first", 1}, {NIM_MODIFY, 0x10, 1, 0, 99, 9, "second", 1}},
     {kFirst},
     {TrayChange::Add, TrayChange::Modify}},
    {"a second add of the same icon is refused and changes nothing",
     {{NIM_ADD, 0x10, 1, kAll, 32868, 5, "first", 1}, {NIM_ADD, 0x10, 1, kAll, 99, 9, "second", 0}},
     {kFirst},
     {TrayChange::Add}},
    {"a modify or delete of an icon that is not there is refused",
     {{NIM_ADD, 0x10, 1, kAll, 32868, 5, "first", 1},
      {NIM_MODIFY, 0x10, 2, kAll, 99, 9, "second", 0},
      {NIM_DELETE, 0x20, 1, 0, 0, 0, "", 0}},
     {kFirst},
     {TrayChange::Add}},
    {"a deleted icon is gone: a modify is refused, an add makes it anew",
     {{NIM_ADD, 0x10, 1, kAll, 32868, 5, "first", 1},
      {NIM_DELETE, 0x10, 1, 0, 0, 0, "", 1},
      {NIM_MODIFY, 0x10, 1, kAll, 99, 9, "second", 0},
      {NIM_DELETE, 0x10, 1, 0, 0, 0, "", 0},
      {NIM_ADD, 0x10, 1, NIF_TIP, 0, 0, "again", 1}},
     {{0x10, 1, false, 0, 0, true, "again"}},
     {TrayChange::Add, TrayChange::Delete, TrayChange::Add}},
    {"the same id under two windows is two icons",
     {{NIM_ADD, 0x20, 1, NIF_TIP, 0, 0, "other", 1}, {NIM_ADD, 0x10, 1, kAll, 32868, 5, "first", 1}},
     {kFirst, {0x20, 1, false, 0, 0, true, "other"}},
     {TrayChange::Add, TrayChange::Add}},
    {"an unknown request is refused",
     {{NIM_ADD, 0x10, 1, kAll, 32868, 5, "first", 1}, {3, 0x10, 1, kAll, 99, 9, "second", 0}},
     {kFirst},
     {TrayChange::Add}},
};

TEST(TrayTable, EachRequestChangesTheTableAsWindowsDoes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A backend per case keeps the icons of one case out of the next case's table.
        vcl::headless::HeadlessBackend backend;
        for (std::size_t i = 0; i < c.requests.size(); ++i)
            EXPECT_EQ(Send(c.requests[i]), c.requests[i].result) << "request " << i;
        std::vector<TrayIcon> icons;
        // Only the values are compared, in the map's iteration order, so window 0x10 comes before
        // 0x20 even when 0x20 was added first.
        for (const auto& [key, icon] : backend.trayIcons) icons.push_back(icon);
        EXPECT_EQ(icons, c.icons);
        std::vector<TrayChange> shown;
        // Only the kind of each change is compared here; the icon passed with it is checked by the
        // next test.
        for (const auto& r : backend.trayRequests) shown.push_back(r.change);
        EXPECT_EQ(shown, c.shown);
    }
}

// The window system is given the icon as the table holds it after the
// request, all of it, whichever fields the request named.
TEST(TrayTable, TheWindowSystemIsShownTheWholeIcon) {
    vcl::headless::HeadlessBackend backend;
    Send({NIM_ADD, 0x10, 1, kAll, 32868, 5, "first", 1});
    Send({NIM_MODIFY, 0x10, 1, NIF_TIP, 99, 9, "second", 1});
    // The delete carries zeroed fields, yet the window system is given the icon the table held
    // before it was removed.
    Send({NIM_DELETE, 0x10, 1, 0, 0, 0, "", 1});
    // ASSERT rather than EXPECT, so that the indexing of [1] and [2] below only runs when there
    // are three entries.
    ASSERT_EQ(backend.trayRequests.size(), 3u);
    // The tip-only modify replaced the tip alone; its callback 99 and icon 9 were ignored because
    // their flags were not set.
    const TrayIcon modified{0x10, 1, true, 32868, 5, true, "second"};
    EXPECT_EQ(backend.trayRequests[1].icon, modified);
    EXPECT_EQ(backend.trayRequests[2].icon, modified); // as it was
}

} // namespace
