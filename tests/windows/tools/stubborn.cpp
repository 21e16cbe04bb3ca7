// A copy of the program that will not end, for the installer's tests: a
// window of the program's backend class and title that ignores WM_CLOSE,
// and the files given held open as a running program holds its own (no
// writing, no deleting). It ends when its standard input closes.
//   stubborn <file>...
// It prints "ready" once the window is there and the files are open.
#include <cstdio>
#include <vector>

#include "platform/windows/wtext.h"

#include "platform/windows/winapi.h"

namespace {

LRESULT CALLBACK IgnoreClose(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

DWORD WINAPI EndAtEndOfInput(LPVOID mainThread) {
    while (std::getchar() != EOF) {}
    PostThreadMessageW(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(mainThread)), WM_QUIT, 0, 0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<HANDLE> held;
    for (int i = 1; i < argc; ++i) {
        HANDLE file = CreateFileW(wnd::Wide(argv[i]).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            std::printf("cannot open %s\n", argv[i]);
            return 1;
        }
        held.push_back(file);
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = IgnoreClose;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KestrunTolvaneBackend";
    RegisterClassExW(&wc);
    // Hidden and top-level, as the program's own: FindWindow sees it.
    if (!CreateWindowExW(0, wc.lpszClassName, L"Kestrun Tolvane!", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                         wc.hInstance, nullptr))
        return 1;
    // The queue exists once the window does: the quit message has somewhere to go.
    CreateThread(nullptr, 0, EndAtEndOfInput, reinterpret_cast<LPVOID>(static_cast<ULONG_PTR>(GetCurrentThreadId())), 0,
                 nullptr);
    std::printf("ready\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    for (HANDLE file : held) CloseHandle(file);
    return 0;
}
