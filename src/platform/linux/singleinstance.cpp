#include "platform/linux/singleinstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "platform/linux/names.h"

namespace lnx {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Requests are one short line; anything longer is not one of ours.
constexpr std::size_t kMaxRequest = 256;
// A later start writes its line as soon as it is connected.
constexpr milliseconds kClientTime{500};
// Connected later starts that have not finished their line yet; beyond this
// the one waiting longest gives way, so silent clients cannot pile up.
constexpr std::size_t kMaxPending = 16;
// Later starts that may wait to be accepted (simultaneous starts, or a copy
// that is busy or stopped); a later start never waits longer than its deadline.
constexpr int kBacklog = 64;

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

struct Pending {
    int fd;
    std::string line;
    Clock::time_point deadline;
};

struct Claim {
    int lockFd = -1;
    int folderFd = -1; // the folder of lock and socket, whatever its path's length
    int listenFd = -1;
    int pollFd = -1;  // epoll over the socket, the timer and the pending later starts
    int timerFd = -1; // fires when the earliest pending later start runs out of time
    pid_t owner = 0;  // the process that made the socket
    std::string socketName;
    std::vector<Pending> pending;
    std::function<void(const std::string&)> handler;
};
Claim claim;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool Private(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool PrivateFolder(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && Private(st);
}

std::string TempFolder() {
    std::string tmp = Env("TMPDIR");
    while (tmp.size() > 1 && tmp.back() == '/') tmp.pop_back();
    return !tmp.empty() && tmp[0] == '/' ? tmp : "/tmp";
}

std::string OwnTempFolder() { return TempFolder() + "/tolvane-" + std::to_string(getuid()); }

// The lock's and socket's names without their endings. A display name that
// would make the socket's name too long (a remote host's) is replaced by a
// hash of it; every copy computes the same.
std::string FileStem() {
    std::string name = InstanceName();
    for (char& c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) c = '_';
    if (name.size() > 48) {
        std::uint64_t h = 14695981039346656037ull; // FNV-1a
        for (unsigned char c : InstanceName()) h = (h ^ c) * 1099511628211ull;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
        name = std::string("h") + hex;
    }
    return "Kestrun-Tolvane-" + name;
}

// The folder, opened; its path only for the socket address.
struct Place {
    Fd folder;
    std::string path;
    std::string stem;
};

bool OpenPlace(Place& place, std::string* why) {
    place.path = InstanceFolder();
    if (place.path.empty()) {
        if (why)
            *why = "no private folder for the lock: XDG_RUNTIME_DIR is unset or not private, and " + OwnTempFolder() +
                   " belongs to another user or is open to others";
        return false;
    }
    place.folder.reset(open(place.path.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!place.folder.ok() || fstat(place.folder.get(), &st) != 0 || !Private(st)) {
        if (why) *why = "cannot open " + place.path + ": " + std::strerror(errno);
        return false;
    }
    place.stem = FileStem();
    return true;
}

// The socket's address: its path, or, when the folder's path is too long for
// an address, the same file reached through our descriptor of the folder.
bool FillAddress(sockaddr_un& addr, const Place& place) {
    const std::string name = place.stem + ".socket";
    std::string path = place.path + "/" + name;
    if (path.size() >= sizeof addr.sun_path) path = "/proc/self/fd/" + std::to_string(place.folder.get()) + "/" + name;
    if (path.size() >= sizeof addr.sun_path) return false;
    addr = {};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        int ready = poll(&p, 1, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        return ready > 0;
    }
}

// Reads up to a line end, the peer's end or the deadline; false when cut off.
bool ReadLine(int fd, std::string& line, Clock::time_point deadline) {
    line.clear();
    for (;;) {
        if (!WaitFor(fd, POLLIN, deadline)) return false;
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

bool SendAll(int fd, const std::string& text, Clock::time_point deadline) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && WaitFor(fd, POLLOUT, deadline)) continue;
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

// Whether a copy holds the lock now. Taking it shared for a moment does not
// keep another start from claiming it: that one retries.
bool LockHeld(const Place& place) {
    Fd fd(openat(place.folder.get(), (place.stem + ".lock").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.ok()) return false;
    return flock(fd.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

void Watch(int fd) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = fd;
    epoll_ctl(claim.pollFd, EPOLL_CTL_ADD, fd, &ev);
}

void DropPending(std::size_t i) {
    epoll_ctl(claim.pollFd, EPOLL_CTL_DEL, claim.pending[i].fd, nullptr);
    close(claim.pending[i].fd);
    claim.pending.erase(claim.pending.begin() + static_cast<std::ptrdiff_t>(i));
}

enum class Progress { Complete, Waiting, Broken };

// Reads what a later start has sent so far, without waiting.
Progress ReadSome(Pending& p) {
    for (;;) {
        char buf[64];
        ssize_t n = read(p.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return Progress::Waiting;
        if (n <= 0) return Progress::Broken;
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == '\n') return Progress::Complete;
            p.line += buf[i];
        }
        if (p.line.size() > kMaxRequest) return Progress::Broken;
    }
}

// The timer fires when the earliest pending later start runs out of time.
void ArmTimer() {
    std::uint64_t expirations;
    while (read(claim.timerFd, &expirations, sizeof expirations) > 0) {}
    itimerspec when{};
    if (!claim.pending.empty()) {
        auto earliest =
            std::min_element(claim.pending.begin(), claim.pending.end(), [](const Pending& a, const Pending& b) {
                return a.deadline < b.deadline;
            })->deadline;
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(earliest - Clock::now()).count();
        ns = std::max<long long>(ns, 1000000); // zero would disarm it
        when.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
        when.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
    }
    timerfd_settime(claim.timerFd, 0, &when, nullptr);
}

// Only in the process that made the socket: a forked child that ends through
// exit() must not remove the running copy's socket.
void ReleaseAtEnd() {
    if (claim.owner == getpid()) ReleaseInstance();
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
    std::string own = OwnTempFolder();
    mkdir(own.c_str(), 0700);
    return PrivateFolder(own) ? own : "";
}

InstanceClaim ClaimInstance(std::string* why, void (*beforeListening)()) {
    if (claim.lockFd >= 0) return InstanceClaim::First;
    Place place;
    auto fail = [why, &place](const char* what, const std::string& name) {
        const int err = errno;
        if (why) *why = std::string(what) + " " + place.path + "/" + name + ": " + std::strerror(err);
        return InstanceClaim::Failed;
    };
    sockaddr_un addr{};
    if (!OpenPlace(place, why)) return InstanceClaim::Failed;
    if (!FillAddress(addr, place)) {
        if (why) *why = "no socket address fits " + place.path;
        return InstanceClaim::Failed;
    }
    const std::string lockName = place.stem + ".lock";
    Fd lock(openat(place.folder.get(), lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.ok()) return fail("cannot open", lockName);
    if (flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return InstanceClaim::Running;
        return fail("cannot lock", lockName);
    }
    if (beforeListening) beforeListening();
    // Holding the lock, any socket file left is a dead copy's.
    const std::string socketName = place.stem + ".socket";
    unlinkat(place.folder.get(), socketName.c_str(), 0);
    Fd listenFd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listenFd.ok() || bind(listenFd.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listenFd.get(), kBacklog) != 0)
        return fail("cannot listen on", socketName);
    Fd pollFd(epoll_create1(EPOLL_CLOEXEC));
    Fd timerFd(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
    if (!pollFd.ok() || !timerFd.ok()) {
        InstanceClaim failed = fail("cannot watch", socketName);
        unlinkat(place.folder.get(), socketName.c_str(), 0);
        return failed;
    }
    claim.lockFd = lock.release();
    claim.folderFd = place.folder.release();
    claim.listenFd = listenFd.release();
    claim.pollFd = pollFd.release();
    claim.timerFd = timerFd.release();
    claim.owner = getpid();
    claim.socketName = socketName;
    Watch(claim.listenFd);
    Watch(claim.timerFd);
    // An end through quick_exit (no display after all) leaves no socket
    // either, nor one through exit: Qt's answer to a broken X connection.
    // Registered after `claim` was made, the exit handler runs before it is
    // destroyed.
    static const bool registered = std::at_quick_exit(ReleaseAtEnd) == 0 && std::atexit(ReleaseAtEnd) == 0;
    (void)registered;
    return InstanceClaim::First;
}

void ReleaseInstance() {
    if (claim.lockFd < 0) return;
    for (const Pending& p : claim.pending) close(p.fd);
    close(claim.pollFd);
    close(claim.timerFd);
    close(claim.listenFd);
    unlinkat(claim.folderFd, claim.socketName.c_str(), 0); // still under the lock
    close(claim.folderFd);
    close(claim.lockFd);
    claim = Claim{};
}

bool HandOverToRunningCopy(const std::string& request, int timeoutMs) {
    const auto deadline = Clock::now() + milliseconds(timeoutMs);
    if (request.size() > kMaxRequest || request.find('\n') != std::string::npos) return false;
    Place place;
    sockaddr_un addr{};
    if (!OpenPlace(place, nullptr) || !FillAddress(addr, place)) return false;

    Fd fd;
    for (;;) {
        // Non-blocking: a copy that is stopped or busy, its queue full, never holds us past the deadline.
        fd.reset(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!fd.ok()) return false;
        if (connect(fd.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) break;
        int err = errno;
        if (err == EINPROGRESS) {
            int soError = 0;
            socklen_t len = sizeof soError;
            if (!WaitFor(fd.get(), POLLOUT, deadline) ||
                getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0)
                return false;
            break;
        }
        fd.reset();
        // No socket yet, or none listening: the copy is starting, or it is gone.
        bool starting = err == ENOENT || err == ECONNREFUSED;
        if (starting && !LockHeld(place)) return false;
        bool busy = err == EAGAIN || err == EINTR; // its queue is full
        if (!(starting || busy) || MillisecondsLeft(deadline) == 0) return false;
        std::this_thread::sleep_for(std::min(milliseconds(20), milliseconds(MillisecondsLeft(deadline))));
    }
    std::string answer;
    return SendAll(fd.get(), request + "\n", deadline) && ReadLine(fd.get(), answer, deadline) && answer == "ok";
}

void ListenForLaterStarts(std::function<void(const std::string&)> handler) { claim.handler = std::move(handler); }

void ServeLaterStarts() {
    if (claim.listenFd < 0) return;
    const auto now = Clock::now();
    for (;;) {
        int fd = accept4(claim.listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            break; // EAGAIN: nobody else is waiting
        }
        if (!SameUser(fd)) {
            close(fd);
            continue;
        }
        if (claim.pending.size() >= kMaxPending) DropPending(0);
        claim.pending.push_back({fd, {}, now + kClientTime});
        Watch(fd);
    }
    std::vector<std::string> requests;
    for (std::size_t i = 0; i < claim.pending.size();) {
        Pending& p = claim.pending[i];
        Progress progress = ReadSome(p);
        if (progress == Progress::Complete && SendAll(p.fd, "ok\n", now)) requests.push_back(p.line);
        if (progress == Progress::Waiting && p.deadline > now)
            ++i;
        else
            DropPending(i);
    }
    ArmTimer();
    // Confirmed first, so a handler that opens a window keeps no later start waiting.
    for (const std::string& r : requests)
        if (claim.handler) claim.handler(r);
}

int LaterStartsDescriptor() { return claim.pollFd; }

} // namespace lnx
