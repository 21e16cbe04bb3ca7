/* Baseline for the Windows figures: the least a plain Win32 program does to
 * put up a small about box like ours (a 284x134 window with a few labels and
 * a button, centred on the screen) and sit in the tray with an icon. Built
 * and linked as tolvane.exe is (static, a GUI program), so that both carry
 * the same run-time library and differ only in what they do. */
#include <windows.h>
/* windows.h first: shellapi.h depends on what it declares. */
#include <shellapi.h>

#define TRAY_MESSAGE (WM_APP + 1)

static NOTIFYICONDATAW tray;

static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) ShowWindow(window, SW_HIDE);
        return 0;
    case WM_CLOSE:
        Shell_NotifyIconW(NIM_DELETE, &tray);
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

static void Label(HWND parent, const wchar_t* text, int x, int y, int w, int h, HFONT font) {
    HWND label = CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE, x, y, w, h, parent, NULL, NULL, NULL);
    SendMessageW(label, WM_SETFONT, (WPARAM)font, FALSE);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    (void)previous;
    (void)commandLine;
    (void)show;
    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BaselineAbout";
    RegisterClassW(&windowClass);

    const DWORD style = WS_CAPTION | WS_SYSMENU;
    RECT frame = {0, 0, 284, 134};
    AdjustWindowRect(&frame, style, FALSE);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    HWND window =
        CreateWindowExW(0, L"BaselineAbout", L"Baseline about box", style, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                        (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h, NULL, NULL, instance, NULL);

    HFONT normal = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
    HFONT big = CreateFontW(-29, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Times New Roman");
    Label(window, L"Kestrun Tolvane!", 16, 8, 261, 33, big);
    Label(window, L"v1.01", 160, 40, 116, 15, normal);
    Label(window, L"Copyright (c) 1997 Kestrun R&&D", 32, 72, 186, 13, normal);
    HWND ok = CreateWindowExW(0, L"BUTTON", L"&Ok", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 107, 104, 75,
                              25, window, (HMENU)IDOK, instance, NULL);
    SendMessageW(ok, WM_SETFONT, (WPARAM)normal, FALSE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);

    tray.cbSize = sizeof tray;
    tray.hWnd = window;
    tray.uID = 1;
    tray.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    tray.uCallbackMessage = TRAY_MESSAGE;
    tray.hIcon = LoadIconW(NULL, (LPCWSTR)IDI_APPLICATION);
    lstrcpynW(tray.szTip, L"Baseline tray", sizeof tray.szTip / sizeof tray.szTip[0]);
    Shell_NotifyIconW(NIM_ADD, &tray);

    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
