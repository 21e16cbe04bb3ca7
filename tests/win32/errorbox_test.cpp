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
    int ink = 0;   // how far right its drawn pixels reach at that width
    bool found = false;
};
Seen seen;

// Draws the text as the box's text window does, but on a surface wider
// than the window and unclipped: the rightmost column with a drawn pixel.
int InkRight(HWND text, const std::wstring& s, int width) {
    HDC screen = GetDC(text);
    HDC dc = CreateCompatibleDC(screen);
    const int wide = width * 2 + 64, high = 400;
    HBITMAP bitmap = CreateCompatibleBitmap(screen, wide, high);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
    RECT all{0, 0, wide, high};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    RECT r{0, 0, width, high};
    DrawTextW(dc, s.c_str(), -1, &r, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_NOCLIP);
    int right = 0;
    for (int x = wide - 1; x >= 0 && !right; --x)
        for (int y = 0; y < high; y += 1)
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                right = x + 1;
                break;
            }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(text, screen);
    return right;
}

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
    seen.ink = InkRight(child, seen.text, seen.area.right);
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
        EXPECT_LE(seen.ink, seen.area.right) << text;
    }
}

} // namespace
