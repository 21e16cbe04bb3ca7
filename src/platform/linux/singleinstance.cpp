#include "platform/linux/singleinstance.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/linux/fd.h"
#include "platform/linux/names.h"
#include "platform/linux/socketowner.h"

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

struct Pending {
    int fd;
    std::string line;
    Clock::time_point deadline;
};

struct Claim {
    int lockFd = -1;   // bound to the lock's name, never listening: holding it is the claim
    int listenFd = -1; // the hand-over socket
    int pollFd = -1;   // epoll over the socket, the timer and the pending later starts
    int timerFd = -1;  // fires when the earliest pending later start runs out of time
    std::vector<Pending> pending;
    std::function<void(const std::string&)> handler;
};
Claim claim;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Copies meet at a Unix socket in the abstract namespace, named after the
// user id and the display. Not a file in a folder picked from the
// environment: a start from a terminal, cron, ssh or an autostart entry that
// lacks XDG_RUNTIME_DIR or has another TMPDIR must find the running copy all
// the same. Not a file in a fixed folder under /tmp either: another user can
// make that folder first, and /tmp cleaners may remove the files of a copy that
// has run for weeks. Not an X selection: the claim comes before the program
// opens its display, and it holds without X too. An abstract name is nothing
// on disk, the kernel frees it when the last descriptor closes (however the
// process ends), and no file can squat it. Anyone on the machine could bind it,
// so both ends check who is at the other end (SO_PEERCRED): the running copy
// answers only its own user's later starts, and a later start hands over only
// to a copy of its own user. The name is per network namespace; a copy inside
// a sandbox with a network of its own meets only copies in that sandbox.
// Two names, as a lock file and a socket beside it would be: the claim is the
// lock's, and the hand-over socket appears only once the claim is ours and
// the program is ready to end tidily on a signal.
std::string SocketName() {
    std::string display = InstanceName();
    // A display name too long for the address (a remote host's) is replaced by
    // a hash of it; every copy computes the same.
    if (display.size() > 64) {
        std::uint64_t h = 14695981039346656037ull; // FNV-1a
        for (unsigned char c : display) h = (h ^ c) * 1099511628211ull;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
        display = std::string("h") + hex;
    }
    return "Kestrun-Tolvane-" + std::to_string(geteuid()) + "-" + display;
}

std::string LockName() { return SocketName() + ".lock"; }

struct Address {
    sockaddr_un addr{};
    socklen_t size = 0;
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&addr); }
};

// The abstract address: a zero byte, then the name, its length told exactly
// (the name has no terminating zero).
Address AbstractAddress(const std::string& name) {
    Address a;
    a.addr.sun_family = AF_UNIX;
    std::memcpy(a.addr.sun_path + 1, name.data(), name.size());
    a.size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return a;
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

// The effective user id of the process at the other end: the one that
// connected, or, seen from a later start, the one that made the socket listen.
std::optional<uid_t> PeerUid(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return std::nullopt;
    return cred.uid;
}

bool SameUser(int fd) { return PeerUid(fd) == geteuid(); }

// Whether some process holds the lock now. Binding it for a moment does not
// keep another start from claiming it: that one retries.
bool NameHeld(const Address& address) {
    Fd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return fd.ok() && bind(fd.get(), address.get(), address.size) != 0 && errno == EADDRINUSE;
}

// Who holds a name: the kernel says whose socket it is; where it does not,
// the hand-over socket itself does if it answers.
std::optional<uid_t> Holder(const std::string& name) {
    std::optional<uid_t> uid = AbstractSocketOwner(name);
    if (!uid) {
        const Address address = AbstractAddress(SocketName());
        Fd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (fd.ok() && connect(fd.get(), address.get(), address.size) == 0) uid = PeerUid(fd.get());
    }
    return uid;
}

// Another user holds a name of ours: we neither trust nor wait for them.
InstanceClaim TakenByAnotherUser(const std::string& name, uid_t uid, std::string* why) {
    if (why) *why = "the socket @" + name + " where copies of the program meet belongs to user " + std::to_string(uid);
    return InstanceClaim::Failed;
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

std::string InstanceSocketName() { return SocketName(); }

std::string InstanceLockName() { return LockName(); }

InstanceClaim ClaimInstance(std::string* why, void (*beforeListening)()) {
    if (claim.lockFd >= 0) return InstanceClaim::First;
    auto fail = [why](const char* what, const std::string& name) {
        const int err = errno;
        if (why) *why = std::string(what) + " the socket @" + name + ": " + std::strerror(err);
        return InstanceClaim::Failed;
    };
    const std::string lockName = LockName(), socketName = SocketName();
    const Address lockAddress = AbstractAddress(lockName), address = AbstractAddress(socketName);
    Fd lock(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!lock.ok()) return fail("cannot make", lockName);
    if (bind(lock.get(), lockAddress.get(), lockAddress.size) != 0) {
        if (errno != EADDRINUSE) return fail("cannot bind", lockName);
        // A copy of ours (running, starting or busy; the hand-over finds out which), or someone else.
        const std::optional<uid_t> uid = Holder(lockName);
        return uid && *uid != geteuid() ? TakenByAnotherUser(lockName, *uid, why) : InstanceClaim::Running;
    }
    if (beforeListening) beforeListening();
    Fd listenFd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listenFd.ok()) return fail("cannot make", socketName);
    if (bind(listenFd.get(), address.get(), address.size) != 0) {
        // Under our lock, only another user can hold it.
        const std::optional<uid_t> uid = errno == EADDRINUSE ? AbstractSocketOwner(socketName) : std::nullopt;
        return uid && *uid != geteuid() ? TakenByAnotherUser(socketName, *uid, why) : fail("cannot bind", socketName);
    }
    if (listen(listenFd.get(), kBacklog) != 0) return fail("cannot listen on", socketName);
    Fd pollFd(epoll_create1(EPOLL_CLOEXEC));
    Fd timerFd(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
    if (!pollFd.ok() || !timerFd.ok()) return fail("cannot watch", socketName);
    claim.lockFd = lock.release();
    claim.listenFd = listenFd.release();
    claim.pollFd = pollFd.release();
    claim.timerFd = timerFd.release();
    Watch(claim.listenFd);
    Watch(claim.timerFd);
    return InstanceClaim::First;
}

void ReleaseInstance() {
    if (claim.lockFd < 0) return;
    for (const Pending& p : claim.pending) close(p.fd);
    close(claim.pollFd);
    close(claim.timerFd);
    close(claim.listenFd); // the hand-over socket goes before the lock, as a file would be removed under it
    close(claim.lockFd);
    claim = Claim{};
}

bool HandOverToRunningCopy(const std::string& request, int timeoutMs) {
    const auto deadline = Clock::now() + milliseconds(timeoutMs);
    if (request.size() > kMaxRequest || request.find('\n') != std::string::npos) return false;
    const Address address = AbstractAddress(SocketName()), lockAddress = AbstractAddress(LockName());

    Fd fd;
    for (;;) {
        // Non-blocking: a copy that is stopped or busy, its queue full, never holds us past the deadline.
        fd.reset(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!fd.ok()) return false;
        if (connect(fd.get(), address.get(), address.size) == 0) break;
        int err = errno;
        fd.reset();
        // No socket: the copy is starting (the lock is held), or it is gone.
        bool starting = err == ECONNREFUSED && NameHeld(lockAddress);
        bool busy = err == EAGAIN || err == EINTR; // its queue is full
        if (!(starting || busy) || MillisecondsLeft(deadline) == 0) return false;
        std::this_thread::sleep_for(std::min(milliseconds(20), milliseconds(MillisecondsLeft(deadline))));
    }
    // Whoever listens there must be us: another user's socket gets no request
    // and cannot make this start end as if a copy of ours had taken it.
    if (!SameUser(fd.get())) return false;
    std::string answer;
    return SendAll(fd.get(), request + "\n", deadline) && ReadLine(fd.get(), answer, deadline) && answer == "ok";
}

void ListenForLaterStarts(std::function<void(const std::string&)> handler) { claim.handler = std::move(handler); }

// The later start waiting longest gives way to a new one. What it has sent
// is read first: one that has said its line is answered, not dropped, however
// many silent clients came after it.
void GiveWay(std::vector<std::string>& requests, Clock::time_point now) {
    Pending& p = claim.pending.front();
    if (ReadSome(p) == Progress::Complete && SendAll(p.fd, "ok\n", now)) requests.push_back(p.line);
    DropPending(0);
}

void ServeLaterStarts() {
    if (claim.listenFd < 0) return;
    const auto now = Clock::now();
    std::vector<std::string> requests;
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
        if (claim.pending.size() >= kMaxPending) GiveWay(requests, now);
        claim.pending.push_back({fd, {}, now + kClientTime});
        Watch(fd);
    }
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
