#include "platform/linux/singleinstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/vcl/backend.h"

namespace vcl {

namespace {

struct Claim {
    int lockFd = -1;
    int listenFd = -1;
    std::string socketPath;
    std::function<void(const std::string&)> handler;
};
Claim claim;

// Requests are one short line; anything longer is not one of ours.
constexpr std::size_t kMaxRequest = 256;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool PrivateFolder(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string FileBase() {
    std::string folder = InstanceFolder();
    if (folder.empty()) return "";
    std::string name = InstanceName();
    for (char& c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) c = '_';
    return folder + "/Kestrun-Tolvane-" + name;
}

bool FillAddress(sockaddr_un& addr, const std::string& path) {
    addr = {};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reads up to a line end, the peer's end or the deadline; false when cut off.
bool ReadLine(int fd, std::string& line, Clock::time_point deadline) {
    line.clear();
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char buf[64];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == '\n') return true;
            line += buf[i];
        }
        if (line.size() > kMaxRequest) return false;
    }
}

bool SendAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SameUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

} // namespace

std::string InstanceName() {
    std::string x = Env("DISPLAY");
    if (!x.empty()) {
        if (x.rfind("unix:", 0) == 0) x.erase(0, 4);
        std::size_t colon = x.rfind(':');
        std::size_t dot = x.find('.', colon == std::string::npos ? 0 : colon);
        if (colon != std::string::npos && dot != std::string::npos) x.erase(dot);
        return "x11" + x;
    }
    std::string wayland = Env("WAYLAND_DISPLAY");
    if (!wayland.empty()) return "wayland:" + wayland;
    return "none";
}

std::string InstanceFolder() {
    std::string runtime = Env("XDG_RUNTIME_DIR");
    if (!runtime.empty() && runtime[0] == '/' && PrivateFolder(runtime)) return runtime;
    std::string own = "/tmp/tolvane-" + std::to_string(getuid());
    mkdir(own.c_str(), 0700);
    return PrivateFolder(own) ? own : "";
}

InstanceClaim ClaimInstance() {
    if (claim.lockFd >= 0) return InstanceClaim::First;
    std::string base = FileBase();
    sockaddr_un addr{};
    if (base.empty() || !FillAddress(addr, base + ".socket")) return InstanceClaim::Failed;

    int lockFd = open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd < 0) return InstanceClaim::Failed;
    if (flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        bool taken = errno == EWOULDBLOCK;
        close(lockFd);
        return taken ? InstanceClaim::Running : InstanceClaim::Failed;
    }
    // Holding the lock, any socket file left is a dead copy's.
    unlink(addr.sun_path);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0) {
        if (fd >= 0) close(fd);
        close(lockFd);
        return InstanceClaim::Failed;
    }
    claim.lockFd = lockFd;
    claim.listenFd = fd;
    claim.socketPath = addr.sun_path;
    return InstanceClaim::First;
}

void ReleaseInstance() {
    if (claim.lockFd < 0) return;
    close(claim.listenFd);
    unlink(claim.socketPath.c_str()); // still under the lock
    close(claim.lockFd);
    claim = Claim{};
}

bool HandOverToRunningCopy(const std::string& request, int timeoutMs) {
    std::string base = FileBase();
    sockaddr_un addr{};
    if (base.empty() || !FillAddress(addr, base + ".socket")) return false;
    if (request.size() > kMaxRequest || request.find('\n') != std::string::npos) return false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);

    int fd = -1;
    for (;;) {
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) break;
        int err = errno;
        close(fd);
        fd = -1;
        // The running copy may hold the lock and not yet listen: it is starting.
        bool starting = err == ENOENT || err == ECONNREFUSED || err == EAGAIN || err == EINTR;
        if (!starting || MillisecondsLeft(deadline) == 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::string answer;
    bool ok = SendAll(fd, request + "\n") && ReadLine(fd, answer, deadline) && answer == "ok";
    close(fd);
    return ok;
}

void ListenForLaterStarts(std::function<void(const std::string&)> handler) {
    claim.handler = std::move(handler);
    if (claim.listenFd >= 0 && HasBackend()) GetBackend().WatchDescriptor(claim.listenFd, [] { ServeLaterStarts(); });
}

void ServeLaterStarts() {
    if (claim.listenFd < 0) return;
    std::vector<std::string> requests;
    for (;;) {
        int fd = accept4(claim.listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            break; // EAGAIN: nobody else is waiting
        }
        std::string request;
        // A later start writes its line at once; never let one hold the program up.
        if (SameUser(fd) && ReadLine(fd, request, Clock::now() + std::chrono::milliseconds(500)) &&
            SendAll(fd, "ok\n"))
            requests.push_back(request);
        close(fd);
    }
    // Confirmed first, so a handler that opens a window keeps no later start waiting.
    for (const std::string& r : requests)
        if (claim.handler) claim.handler(r);
}

int LaterStartsDescriptor() { return claim.listenFd; }

} // namespace vcl
