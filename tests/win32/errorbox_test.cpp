// The error box shows its whole text: each text fits the box's text area in
// the font the box draws it with, however the lines wrap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/commonboxes.h"
#include "platform/win32/controlpeer.h"
#include "platform/win32/wintext.h"

#include <windows.h>

namespace {

struct Seen {
    std::wstring text;
    RECT area{};   // the text's window, client coordinates
    RECT needed{}; // what the text takes at that width, in the window's font
    bool found = false;
};
Seen seen;

BOOL CALLBACK LookAtText(HWND child, LPARAM) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (std::wstring(name) != L"Static" || GetWindowTextLengthW(child) == 0) return TRUE;
    seen.text = vcl::win32::WindowText(child);
    GetClientRect(child, &seen.area);
    HDC dc = GetDC(child);
    HGDIOBJ was = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
    seen.needed = {0, 0, seen.area.right, 0};
    DrawTextW(dc, seen.text.c_str(), -1, &seen.needed,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL);
    SelectObject(dc, was);
    ReleaseDC(child, dc);
    seen.found = true;
    return FALSE;
}

// Looks at the box once it is up, then closes it as its button would.
void CALLBACK LookAndClose(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = FindWindowW(L"#32770", L"Tolvane");
    if (!box) return;
    KillTimer(nullptr, id);
    EnumChildWindows(box, LookAtText, 0);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST(Win32ErrorBox, EveryTextFitsItsBox) {
    const std::string texts[] = {
        "Invalid data type for 'Browser'",
        "Invalid data type for 'Webcrawler'",
        "Cannot open C:\\Program Files\\Some Browser\\browser.exe: the file is not there. Check the path in the "
        "Settings, Browser Settings page.",
        "W",
    };
    for (const std::string& text : texts) {
        seen = {};
        SetTimer(nullptr, 0, 50, LookAndClose);
        vcl::win32::ErrorBox(nullptr, "Tolvane", text);
        ASSERT_TRUE(seen.found) << text;
        EXPECT_EQ(seen.text, vcl::win32::Wide(text));
        EXPECT_LE(seen.needed.right, seen.area.right) << text;
        EXPECT_LE(seen.needed.bottom, seen.area.bottom) << text;
    }
}

} // namespace
