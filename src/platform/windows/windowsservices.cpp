/*
 * Answers small system queries for the Windows services: the program's path, the cache folder and
 * sleeping. Destroying the object releases any instance claim.
 */
#include "platform/windows/windowsservices.h"

#include <string>

#include "platform/windows/wtext.h"

#include "platform/windows/winapi.h"

namespace wnd {

WindowsServices::WindowsServices(std::string instanceName) : name_(std::move(instanceName)) {}

WindowsServices::~WindowsServices() { ReleaseInstance(); }

void WindowsServices::Sleep(unsigned ms) { ::Sleep(ms); }

std::string WindowsServices::ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        // A count equal to the buffer size means the path was cut short, so only a smaller count
        // is complete; for example, 260 units into 260 doubles the buffer to 520.
        if (n < path.size()) {
            path.resize(n);
            return Utf8(path);
        }
        path.resize(path.size() * 2); // cut short: try a longer buffer
    }
}

// %LOCALAPPDATA%\Kestrun: local to this machine, as a cache should be.
std::string WindowsServices::CacheFolder() {
    const DWORD need = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    // The needed size includes the terminating zero, so 0 means the variable is unset and 1 means
    // it is empty.
    if (need <= 1) return {};
    std::wstring folder(need, L'\0');
    const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", folder.data(), need);
    if (n == 0 || n >= need) return {};
    folder.resize(n);
    return Utf8(folder) + "\\Kestrun";
}

} // namespace wnd
