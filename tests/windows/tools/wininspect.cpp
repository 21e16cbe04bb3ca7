// The program's windows as Windows itself sees them, for the end-to-end tests
// under wine, which can see only X windows otherwise:
//   wininspect windows <exe name>   one line per top-level window of that
//                                   program, tab-separated: handle, class,
//                                   visible, enabled, owner, tool window, app
//                                   window, frame (left,top,right,bottom),
//                                   client area's origin on the screen (x,y), title
//   wininspect focus <exe name>     the active window and the focused one:
//                                   handles, the focused one's class and text,
//                                   the page its tab control shows (-1: none),
//                                   and the system's foreground window
//   wininspect close <handle>       posts WM_CLOSE to the window, as a task
//                                   manager's "End task" does
// Exit code 2 for a usage error, 1 when the program is not running.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/windows/wtext.h"

#include "platform/windows/winapi.h"
// windows.h first: the others depend on what it declares.
#include <tlhelp32.h>

namespace {

std::vector<DWORD> ProcessesNamed(const std::wstring& exe) {
    std::vector<DWORD> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (lstrcmpiW(entry.szExeFile, exe.c_str()) == 0) found.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return found;
}

std::string Text(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return wnd::Utf8(text);
}

std::string ClassName(HWND window) {
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    return wnd::Utf8(name);
}

std::string Handle(HWND window) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

struct Search {
    std::vector<DWORD> processes;
    std::vector<HWND> windows;
};

BOOL CALLBACK Collect(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    for (DWORD p : search->processes)
        if (p == process) search->windows.push_back(window);
    return TRUE;
}

int ListWindows(const std::vector<DWORD>& processes) {
    Search search{processes, {}};
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
    for (HWND w : search.windows) {
        RECT r{};
        GetWindowRect(w, &r);
        POINT client{0, 0};
        ClientToScreen(w, &client);
        const LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE);
        std::printf("%s\t%s\t%d\t%d\t%s\t%d\t%d\t%ld,%ld,%ld,%ld\t%ld,%ld\t%s\n", Handle(w).c_str(),
                    ClassName(w).c_str(), IsWindowVisible(w) ? 1 : 0, IsWindowEnabled(w) ? 1 : 0,
                    Handle(GetWindow(w, GW_OWNER)).c_str(), (ex & WS_EX_TOOLWINDOW) ? 1 : 0,
                    (ex & WS_EX_APPWINDOW) ? 1 : 0, r.left, r.top, r.right, r.bottom, client.x, client.y,
                    Text(w).c_str());
    }
    return 0;
}

int ShowFocus(const std::vector<DWORD>& processes) {
    Search search{processes, {}};
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
    if (search.windows.empty()) return 1;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(search.windows.front(), nullptr), &info)) return 1;
    HWND tabs = info.hwndActive ? FindWindowExW(info.hwndActive, nullptr, L"SysTabControl32", nullptr) : nullptr;
    const LRESULT page = tabs ? SendMessageW(tabs, 0x130B /* TCM_GETCURSEL */, 0, 0) : -1;
    std::printf("%s\t%s\t%s\t%s\t%lld\t%s\n", Handle(info.hwndActive).c_str(), Handle(info.hwndFocus).c_str(),
                info.hwndFocus ? ClassName(info.hwndFocus).c_str() : "",
                info.hwndFocus ? Text(info.hwndFocus).c_str() : "", static_cast<long long>(page),
                Handle(GetForegroundWindow()).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string verb = argv[1];
    if (verb == "close") {
        auto window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[2], nullptr, 0)));
        return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    const std::vector<DWORD> processes = ProcessesNamed(wnd::Wide(argv[2]));
    if (processes.empty()) return 1;
    if (verb == "windows") return ListWindows(processes);
    if (verb == "focus") return ShowFocus(processes);
    return 2;
}
