#include "platform/win32/commonboxes.h"

#include <algorithm>
#include <vector>

#include "platform/win32/controlpeer.h"
#include "platform/win32/wintext.h"

#include <windows.h>
// windows.h first: the others depend on what it declares.
#include <commdlg.h>

namespace vcl::win32 {

namespace {

// How far the text's glyphs may draw past their advance (a negative C
// width), in the window's font, plus the pixel that smoothing colours beside
// a glyph's edge: room its measured width does not include.
int Overhang(HDC dc, const std::wstring& text) {
    int most = 1;
    for (wchar_t c : text) {
        ABC abc{};
        if (GetCharABCWidthsW(dc, c, c, &abc)) most = std::max(most, 1 - abc.abcC);
    }
    return most;
}

BOOL CALLBACK FindBoxText(HWND child, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (lstrcmpiW(name, L"Static") != 0 || GetWindowTextLengthW(child) == 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// The system's box sizes its text area to the text's measured width, to
// the pixel; a last glyph that overhangs (the closing quote of "'Browser'")
// is then cut. The area, and the box with it, grows to hold the whole text
// as the area draws it, in the area's own font; the buttons stay centred.
void FitBoxText(HWND box) {
    HWND area = nullptr;
    EnumChildWindows(box, FindBoxText, reinterpret_cast<LPARAM>(&area));
    if (!area) return;
    RECT client{};
    GetClientRect(area, &client);
    const std::wstring text = WindowText(area);
    HDC dc = GetDC(area);
    HGDIOBJ was = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(area, WM_GETFONT, 0, 0)));
    RECT needed{0, 0, client.right, 0};
    DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    const int overhang = Overhang(dc, text);
    SelectObject(dc, was);
    ReleaseDC(area, dc);
    const int wider = std::max(0, static_cast<int>(needed.right) + overhang - static_cast<int>(client.right));
    const int taller = std::max(0, static_cast<int>(needed.bottom - client.bottom));
    if (!wider && !taller) return;
    RECT r{};
    GetWindowRect(area, &r);
    SetWindowPos(area, nullptr, 0, 0, r.right - r.left + wider, r.bottom - r.top + taller,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (lstrcmpiW(name, L"Button") != 0) continue;
        GetWindowRect(child, &r);
        POINT p{r.left, r.top};
        ScreenToClient(box, &p);
        SetWindowPos(child, nullptr, p.x + wider / 2, p.y + taller, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    GetWindowRect(box, &r);
    SetWindowPos(box, nullptr, r.left - wider / 2, r.top - taller / 2, r.right - r.left + wider,
                 r.bottom - r.top + taller, SWP_NOZORDER | SWP_NOACTIVATE);
}

thread_local HHOOK boxHook = nullptr;

// The box is laid out before it first activates: it is fitted then, once.
LRESULT CALLBACK BoxActivating(int code, WPARAM wParam, LPARAM lParam) {
    const HHOOK hook = boxHook;
    if (code == HCBT_ACTIVATE) {
        wchar_t name[8] = {};
        auto* window = reinterpret_cast<HWND>(wParam);
        if (GetClassNameW(window, name, 8) && std::wstring(name) == L"#32770") {
            UnhookWindowsHookEx(boxHook);
            boxHook = nullptr;
            FitBoxText(window);
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

} // namespace

void ErrorBox(HWND owner, const std::string& caption, const std::string& text) {
    if (!boxHook) boxHook = SetWindowsHookExW(WH_CBT, BoxActivating, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    if (boxHook) {
        UnhookWindowsHookEx(boxHook);
        boxHook = nullptr;
    }
}

std::wstring SystemFilter(const TOpenDialog& dialog) {
    std::wstring filter;
    for (const TOpenDialog::FilterEntry& entry : dialog.FilterEntries()) {
        filter += Wide(entry.description);
        filter += L'\0';
        for (std::size_t i = 0; i < entry.patterns.size(); ++i) {
            if (i > 0) filter += L';';
            filter += Wide(entry.patterns[i]);
        }
        filter += L'\0';
    }
    filter += L'\0';
    return filter;
}

namespace {

using OpenFileCall = BOOL(WINAPI*)(OPENFILENAMEW*);

// The dialog's library is loaded when a file dialog first opens, not with the
// program: it brings the printing system along (under wine, CUPS with its TLS
// and Kerberos libraries: about 1 MB that a program sitting in the tray would
// hold and never use). From the system folder, by its full path.
OpenFileCall GetOpenFileNameCall() {
    static const OpenFileCall call = [] {
        std::wstring path(MAX_PATH, L'\0');
        const UINT length = GetSystemDirectoryW(path.data(), MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return OpenFileCall{};
        path.resize(length);
        HMODULE library = LoadLibraryW((path + L"\\comdlg32.dll").c_str());
        FARPROC found = library ? GetProcAddress(library, "GetOpenFileNameW") : nullptr;
        // Through a generic function pointer: FARPROC stands for any signature.
        return reinterpret_cast<OpenFileCall>(reinterpret_cast<void (*)()>(found));
    }();
    return call;
}

} // namespace

std::optional<std::string> OpenFileBox(HWND owner, const TOpenDialog& dialog) {
    const OpenFileCall getOpenFileName = GetOpenFileNameCall();
    if (!getOpenFileName) return std::nullopt;
    // Long paths as the dialog returns them: well beyond MAX_PATH.
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring name = Wide(dialog.FileName);
    name.copy(file.data(), std::min(name.size(), file.size() - 1));
    const std::wstring filter = SystemFilter(dialog);
    const std::wstring title = Wide(dialog.Title);
    const std::wstring folder = Wide(dialog.InitialDir);
    const std::wstring extension = Wide(dialog.DefaultExt);
    OPENFILENAMEW box{};
    box.lStructSize = sizeof box;
    box.hwndOwner = owner;
    box.lpstrFilter = filter.size() > 1 ? filter.c_str() : nullptr;
    box.nFilterIndex = 1;
    box.lpstrFile = file.data();
    box.nMaxFile = static_cast<DWORD>(file.size());
    box.lpstrTitle = title.empty() ? nullptr : title.c_str();
    box.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    box.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    box.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!getOpenFileName(&box)) return std::nullopt;
    return Utf8(file.data());
}

} // namespace vcl::win32
