#pragma once
// The system services on Windows: the shell's "open", starts with the output
// in a file, the program's own path, the cache folder under the local
// application data, and one copy per session (a named mutex, and a hidden
// message-only window through which a later start hands over its request).
#include <functional>
#include <string>

#include "platform/winmodel/shellservices.h"

namespace wnd {

// The one-copy mutex and the running copy's window are found by this name
// (tests give one of their own).
inline constexpr const char* kInstanceName = "Kestrun.Tolvane";

class WindowsServices final : public win::ShellServices {
public:
    explicit WindowsServices(std::string instanceName = kInstanceName);
    ~WindowsServices() override;
    WindowsServices(const WindowsServices&) = delete;
    WindowsServices& operator=(const WindowsServices&) = delete;

    void Sleep(unsigned ms) override;
    std::string ProgramPath() override;
    std::string CacheFolder() override;
    std::string PingCountOption() override { return {}; } // Windows' ping stops after four by itself
    sys::InstanceClaim ClaimInstance(std::string* why) override;
    bool HandOverToRunningCopy(const std::string& request, int timeoutMs) override;
    void ListenForLaterStarts(std::function<void(const std::string&)> handler) override;
    void ReleaseInstance() override;

    // For the window procedure: a later start's request, run from the message loop.
    void Deliver(const std::string& request) const {
        if (handler_) handler_(request);
    }

private:
    std::string name_;
    void* mutex_ = nullptr;  // the claim (a HANDLE)
    void* window_ = nullptr; // where later starts hand over (an HWND)
    std::function<void(const std::string&)> handler_;
};

} // namespace wnd
