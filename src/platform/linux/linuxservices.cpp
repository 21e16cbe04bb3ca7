#include "platform/linux/linuxservices.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/linux/cachefolder.h"
#include "platform/linux/endsignals.h"
#include "platform/linux/names.h"
#include "platform/linux/singleinstance.h"

namespace lnx {

void LinuxServices::Sleep(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string LinuxServices::ProgramPath() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

std::string LinuxServices::CacheFolder() { return ProgramCacheFolder(); }

// The running copy catches the ending signals before its socket exists, so
// that a signal at any moment after leads to the end that removes it. A later
// start keeps their default action: it has nothing to give back.
sys::InstanceClaim LinuxServices::ClaimInstance(std::string* why) {
    return lnx::ClaimInstance(why, [] { CatchEndingSignals(); });
}

bool LinuxServices::HandOverToRunningCopy(const std::string& request, int timeoutMs) {
    return lnx::HandOverToRunningCopy(request, timeoutMs);
}

void LinuxServices::ListenForLaterStarts(std::function<void(const std::string&)> handler) {
    lnx::ListenForLaterStarts(std::move(handler));
    const int fd = LaterStartsDescriptor();
    if (fd >= 0 && watcher_) watcher_(fd, [] { ServeLaterStarts(); });
}

void LinuxServices::ReleaseInstance() { lnx::ReleaseInstance(); }

} // namespace lnx
