#pragma once
// The system services on Linux: the shell stand-in (through the win calls it
// defines), the one-copy claim in the runtime folder, XDG's cache folder.
#include <functional>

#include "platform/linux/names.h"
#include "platform/winmodel/shellservices.h"

namespace lnx {

class LinuxServices final : public win::ShellServices {
public:
    // Runs onReadable from the message loop whenever the descriptor has input.
    // The window system in use provides it; without one, later starts are not
    // served.
    using DescriptorWatcher = std::function<void(int fd, std::function<void()> onReadable)>;
    void SetDescriptorWatcher(DescriptorWatcher watcher) { watcher_ = std::move(watcher); }

    // Without a count, ping on Linux would go on for ever.
    std::string PingCountOption() override { return "-c 4 "; }
    void Sleep(unsigned ms) override;
    std::string ProgramPath() override;
    std::string CacheFolder() override;
    sys::InstanceClaim ClaimInstance(std::string* why) override;
    bool HandOverToRunningCopy(const std::string& request, int timeoutMs) override;
    void ListenForLaterStarts(std::function<void(const std::string&)> handler) override;
    void ReleaseInstance() override;

private:
    DescriptorWatcher watcher_;
};

} // namespace lnx
