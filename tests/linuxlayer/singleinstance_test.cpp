// The one-copy guard across real processes: a later start hands its request
// over, a killed copy leaves nothing behind, a copy that never answers (stopped,
// or swamped) does not hang a later start, silent clients do not hold up the
// running copy, the environment has no say in where copies meet, another
// user's socket is neither joined nor trusted, and displays are told apart. Uses the latestart tool built beside the
// tests.
#include "platform/linux/singleinstance.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Copies meet by the person and the display alone, so each test process
// claims displays of its own: test processes run side by side.
const std::string kDisplay = ":" + std::to_string(100000 + getpid());
const std::string kDisplayScreen = kDisplay + ".0";
const std::string kOtherDisplay = kDisplay + "1";
const std::string kOtherDisplayScreen = kOtherDisplay + ".0";

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        had_ = std::getenv(name) != nullptr;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool had_ = false;
};

struct Child {
    pid_t pid = -1;
    int out = -1; // its standard output
};

Child Spawn(const std::vector<std::string>& args) {
    std::string tool = std::string(TOLVANE_TOOLS_DIR) + "/latestart";
    std::vector<std::string> copy = args;
    std::vector<char*> argv{tool.data()};
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    Child child;
    EXPECT_EQ(posix_spawn(&child.pid, tool.c_str(), &actions, nullptr, argv.data(), environ), 0) << tool;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    child.out = fds[0];
    return child;
}

std::string FirstLine(const Child& child) {
    std::string line;
    char c;
    while (read(child.out, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

int ExitCode(Child& child) {
    if (child.pid <= 0) return -1;
    int status = 0;
    waitpid(child.pid, &status, 0);
    close(child.out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int Kill(Child& child) {
    if (child.pid > 0) kill(child.pid, SIGKILL); // never -1: that would be every process of ours
    return ExitCode(child);
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvane-instance-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override {
        lnx::ReleaseInstance();
        fs::remove_all(dir_);
    }
    fs::path dir_;
    ScopedEnv runtime_{"XDG_RUNTIME_DIR", nullptr};
    ScopedEnv display_{"DISPLAY", kDisplay.c_str()};
    ScopedEnv wayland_{"WAYLAND_DISPLAY", nullptr};
    ScopedEnv tmpdir_{"TMPDIR", nullptr};

    // Serves later starts as the message loop would, until `done` or the time is up.
    static bool ServeUntil(const std::function<bool()>& done, int ms = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{lnx::LaterStartsDescriptor(), POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) != 1) return false;
            lnx::ServeLaterStarts();
        }
        return true;
    }
};

// An abstract address of the guard's (the running copy's by default), as a
// client or squatter that the test drives by hand uses it.
struct Address {
    sockaddr_un addr{};
    socklen_t size = 0;
};
Address CopyAddress(const std::string& name = lnx::InstanceSocketName()) {
    Address a;
    a.addr.sun_family = AF_UNIX;
    std::memcpy(a.addr.sun_path + 1, name.data(), name.size()); // abstract: a zero byte first
    a.size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return a;
}

int ConnectTo(const Address& a) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&a.addr), a.size), 0) << strerror(errno);
    return fd;
}

bool PeerEnded(int fd) {
    pollfd p{fd, POLLIN, 0};
    char c;
    return poll(&p, 1, 0) == 1 && read(fd, &c, 1) == 0;
}

TEST_F(SingleInstanceTest, NamesTheDisplayWithoutItsScreen) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* name;
    };
    const Case cases[] = {
        {":0", nullptr, "x11:0"},       {":0.0", nullptr, "x11:0"},
        {"unix:0.1", nullptr, "x11:0"}, {"host:10.0", nullptr, "x11host:10"},
        {":1", "wayland-0", "x11:1"},   {nullptr, "wayland-1", "wayland:wayland-1"},
        {nullptr, nullptr, "none"},     {"", "", "none"},
    };
    for (const Case& c : cases) {
        ScopedEnv d("DISPLAY", c.display), w("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(lnx::InstanceName(), c.name) << (c.display ? c.display : "(unset)");
    }
}

TEST_F(SingleInstanceTest, LaterStartHandsItsRequestToTheRunningCopy) {
    ASSERT_EQ(lnx::ClaimInstance(), sys::InstanceClaim::First);
    std::vector<std::string> got;
    lnx::ListenForLaterStarts([&](const std::string& r) { got.push_back(r); });

    for (const char* request : {"about", "quiet"}) {
        const std::size_t before = got.size();
        Child later = Spawn({"handover", request});
        ASSERT_TRUE(ServeUntil([&] { return got.size() > before; })) << "the later start never knocked";
        EXPECT_EQ(ExitCode(later), 0);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"about", "quiet"}));
}

// Copies meet whatever their environment: a later start from a terminal, cron,
// ssh or an autostart entry that lacks the session's variables, or has them
// pointing elsewhere, hands over to the running copy instead of becoming a
// second one, and the meeting place is no file in any of those folders.
// Another display still has a copy of its own.
TEST_F(SingleInstanceTest, LaterStartFromAnotherEnvironmentHandsOver) {
    const fs::path runtime = dir_ / "runtime", other = dir_ / "other-runtime", link = dir_ / "runtime-link";
    const fs::path tmpA = dir_ / "tmp-a", tmpB = dir_ / "tmp-b";
    fs::path deep = dir_ / "deep";
    while (deep.string().size() < 150) deep /= "a-rather-long-folder-name";
    for (const fs::path& f : {runtime, other, tmpA, tmpB, deep}) {
        fs::create_directories(f);
        fs::permissions(f, fs::perms::owner_all);
    }
    fs::create_directory_symlink(runtime, link);
    struct Env {
        const char* runtime; // XDG_RUNTIME_DIR, nullptr: unset
        const char* tmpdir;  // TMPDIR
        const char* display;
    };
    struct Case {
        const char* what;
        Env first, later;
        bool handsOver;
    };
    const char* r = runtime.c_str();
    const char* o = other.c_str();
    const char* a = tmpA.c_str();
    const char* b = tmpB.c_str();
    const char* d5 = kDisplay.c_str();
    const char* d5s = kDisplayScreen.c_str();
    const char* d6 = kOtherDisplay.c_str();
    const Case cases[] = {
        {"same environment", {r, nullptr, d5}, {r, nullptr, d5}, true},
        {"runtime folder unset in the later start", {r, nullptr, d5}, {nullptr, nullptr, d5}, true},
        {"runtime folder unset in the first", {nullptr, nullptr, d5}, {r, nullptr, d5}, true},
        {"another private runtime folder", {r, nullptr, d5}, {o, nullptr, d5}, true},
        {"a symbolic link to the first's runtime folder", {r, nullptr, d5}, {link.c_str(), nullptr, d5}, true},
        {"a runtime folder too long for a socket path", {r, nullptr, d5}, {deep.c_str(), nullptr, d5}, true},
        {"TMPDIR differs, no runtime folder", {nullptr, a, d5}, {nullptr, b, d5}, true},
        {"TMPDIR unset in the later start", {nullptr, a, d5}, {nullptr, nullptr, d5}, true},
        {"everything differs but the display", {r, a, d5}, {nullptr, b, d5s}, true},
        {"another display, the same folders", {r, a, d5}, {r, a, d6}, false},
        {"another display, other folders", {r, a, d5}, {o, b, d6}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> got;
        {
            ScopedEnv run("XDG_RUNTIME_DIR", c.first.runtime), tmp("TMPDIR", c.first.tmpdir),
                display("DISPLAY", c.first.display);
            std::string why;
            ASSERT_EQ(lnx::ClaimInstance(&why), sys::InstanceClaim::First) << why;
        }
        lnx::ListenForLaterStarts([&](const std::string& request) { got.push_back(request); });
        Child later;
        {
            ScopedEnv run("XDG_RUNTIME_DIR", c.later.runtime), tmp("TMPDIR", c.later.tmpdir),
                display("DISPLAY", c.later.display);
            later = Spawn({"handover", "about", "3000"});
        }
        if (c.handsOver) {
            EXPECT_TRUE(ServeUntil([&] { return !got.empty(); }, 3000)) << "the later start never knocked";
            EXPECT_EQ(ExitCode(later), 0) << "0: handed over, 2: ran a copy of its own";
        } else {
            EXPECT_EQ(ExitCode(later), 2) << "0: handed over, 2: ran a copy of its own";
            lnx::ServeLaterStarts();
            EXPECT_TRUE(got.empty());
        }
        lnx::ReleaseInstance();
    }
    for (const fs::path& f : {runtime, other, tmpA, tmpB, deep})
        EXPECT_TRUE(fs::is_empty(f)) << f << " holds a file of the guard";
}

// Whether some socket is bound to the address now.
bool Bound(const Address& a) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool taken = bind(fd, reinterpret_cast<const sockaddr*>(&a.addr), a.size) != 0 && errno == EADDRINUSE;
    close(fd);
    return taken;
}

struct AtHook {
    bool ran = false, lockTaken = false, socketThere = true;
} atHook;

// The hook that sets up the program's end on a signal runs once the claim is
// ours and before a later start can find the socket: a signal that comes once
// it can never meets the default action.
TEST_F(SingleInstanceTest, BeforeListeningRunsWithTheLockTakenAndNoSocketYet) {
    atHook = {};
    ASSERT_EQ(lnx::ClaimInstance(nullptr,
                                 [] {
                                     atHook.ran = true;
                                     atHook.lockTaken = Bound(CopyAddress(lnx::InstanceLockName()));
                                     atHook.socketThere = Bound(CopyAddress());
                                 }),
              sys::InstanceClaim::First);
    EXPECT_TRUE(atHook.ran);
    EXPECT_TRUE(atHook.lockTaken);
    EXPECT_FALSE(atHook.socketThere);
    EXPECT_TRUE(Bound(CopyAddress()));
    lnx::ReleaseInstance();
    EXPECT_FALSE(Bound(CopyAddress()));
    EXPECT_FALSE(Bound(CopyAddress(lnx::InstanceLockName())));
}

TEST_F(SingleInstanceTest, KilledCopyLeavesNothingThatBlocksTheNextStart) {
    Child first = Spawn({"hold"});
    ASSERT_EQ(FirstLine(first), "First");
    EXPECT_EQ(lnx::ClaimInstance(), sys::InstanceClaim::Running);
    Kill(first);
    EXPECT_EQ(lnx::ClaimInstance(), sys::InstanceClaim::First);
    // And a later start reaches this copy through the socket made anew.
    int served = 0;
    lnx::ListenForLaterStarts([&](const std::string&) { ++served; });
    Child later = Spawn({"handover", "about"});
    EXPECT_TRUE(ServeUntil([&] { return served == 1; }));
    EXPECT_EQ(ExitCode(later), 0);
}

// A copy that holds the claim and never accepts (stopped, or hung) with more
// later starts knocking than its queue holds: each gives up at its deadline,
// whether it got into the queue or found it full.
TEST_F(SingleInstanceTest, CopyThatNeverAnswersHangsNoLaterStart) {
    Child first = Spawn({"hold"});
    ASSERT_EQ(FirstLine(first), "First");
    ASSERT_EQ(lnx::ClaimInstance(), sys::InstanceClaim::Running);
    constexpr int kStarts = 100; // more than the queue holds
    struct Count {
        std::atomic<int> ended{0}, handedOver{0};
    };
    auto count = std::make_shared<Count>();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kStarts; ++i)
        std::thread([count] {
            count->handedOver += lnx::HandOverToRunningCopy("about", 1000);
            ++count->ended;
        }).detach(); // a start that hangs must not hang the test as well
    while (count->ended < kStarts && std::chrono::steady_clock::now() - start < std::chrono::seconds(4))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(count->ended, kStarts) << "later starts still blocked";
    EXPECT_EQ(count->handedOver, 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900)) << "gave up early";
    Kill(first);
}

// Clients that connect and say nothing, or half a line, never make the running
// copy wait: every serving returns at once, a real later start among them is
// answered, and the silent ones are dropped when their time is up, by the
// copy's own timer (its descriptor wakes it with no new client).
TEST_F(SingleInstanceTest, SilentClientsNeverHoldUpTheRunningCopy) {
    ASSERT_EQ(lnx::ClaimInstance(), sys::InstanceClaim::First);
    std::vector<std::string> got;
    lnx::ListenForLaterStarts([&](const std::string& r) { got.push_back(r); });
    const Address socket = CopyAddress();
    std::vector<int> silent;
    for (int i = 0; i < 12; ++i) silent.push_back(ConnectTo(socket));
    ASSERT_EQ(send(silent.back(), "abo", 3, 0), 3);

    Child later = Spawn({"handover", "about"});
    auto slowest = std::chrono::steady_clock::duration::zero();
    ASSERT_TRUE(ServeUntil([&] {
        auto t = std::chrono::steady_clock::now();
        lnx::ServeLaterStarts();
        slowest = std::max(slowest, std::chrono::steady_clock::now() - t);
        return !got.empty();
    }));
    EXPECT_EQ(ExitCode(later), 0);
    EXPECT_EQ(got, std::vector<std::string>{"about"});
    EXPECT_LT(slowest, std::chrono::milliseconds(50));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(ServeUntil(
        [&] {
            for (int fd : silent)
                if (!PeerEnded(fd)) return false;
            return true;
        },
        3000))
        << "silent clients kept";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    for (int fd : silent) close(fd);
    EXPECT_EQ(got.size(), 1u);
}

// A flood of silent clients never crowds out a later start that has said its
// line: the one that must give way to a newer client is read first.
TEST_F(SingleInstanceTest, ALaterStartAheadOfAFloodOfSilentClientsIsAnswered) {
    ASSERT_EQ(lnx::ClaimInstance(), sys::InstanceClaim::First);
    std::vector<std::string> got;
    lnx::ListenForLaterStarts([&](const std::string& r) { got.push_back(r); });
    const Address socket = CopyAddress();
    const int later = ConnectTo(socket);
    ASSERT_EQ(send(later, "about\n", 6, 0), 6);
    std::vector<int> silent;
    for (int i = 0; i < 40; ++i) silent.push_back(ConnectTo(socket));

    lnx::ServeLaterStarts();
    EXPECT_EQ(got, std::vector<std::string>{"about"});
    pollfd p{later, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 1000), 1) << "no answer";
    char answer[4] = {};
    EXPECT_EQ(recv(later, answer, 3, 0), 3);
    EXPECT_STREQ(answer, "ok\n");
    close(later);
    for (int fd : silent) close(fd);
}

// Another user, in a child that root turns into nobody. `body` runs there,
// after which the child ends; the parent gets the child once `body` has said
// it is ready (one byte on `ready`).
pid_t AsAnotherUser(const std::function<void(int ready)>& body) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(1);
        body(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    char c;
    EXPECT_EQ(read(fds[0], &c, 1), 1) << "the other user's child did not get ready";
    close(fds[0]);
    return pid;
}

void EndChild(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Anyone can bind an abstract name, ours included. Another user holding the
// lock's or the socket's makes the claim fail with the reason (so the program
// runs, and says the one-copy rule is off) instead of waiting for a copy that
// is not ours; and a later start never hands its request to such a socket,
// even one that answers "ok" as a running copy would.
TEST_F(SingleInstanceTest, AnotherUserHoldingANameIsNeitherJoinedNorTrusted) {
    if (getuid() != 0) GTEST_SKIP() << "only root can act as another user";
    struct Case {
        const char* what;
        std::string name;
        bool listens;
    };
    const Case cases[] = {
        {"the lock", lnx::InstanceLockName(), false},
        {"the socket, bound, never listening", lnx::InstanceSocketName(), false},
        {"the socket, listening, answering ok", lnx::InstanceSocketName(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Address a = CopyAddress(c.name);
        const pid_t squatter = AsAnotherUser([&](int ready) {
            int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            if (bind(fd, reinterpret_cast<const sockaddr*>(&a.addr), a.size) != 0) _exit(1);
            if (c.listens && listen(fd, 8) != 0) _exit(1);
            if (write(ready, "x", 1) != 1) _exit(1);
            for (;;) {
                int client = c.listens ? accept(fd, nullptr, nullptr) : -1;
                if (client < 0) {
                    pause();
                    continue;
                }
                char buf[300];
                if (read(client, buf, sizeof buf) > 0 && write(client, "ok\n", 3) != 3) _exit(1);
                close(client);
            }
        });
        std::string why;
        EXPECT_EQ(lnx::ClaimInstance(&why), sys::InstanceClaim::Failed);
        EXPECT_NE(why.find("belongs to user 65534"), std::string::npos) << why;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(lnx::HandOverToRunningCopy("about", 1000));
        if (c.listens) {
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
        }
        EndChild(squatter);
        // With the name free again, ours is taken.
        EXPECT_EQ(lnx::ClaimInstance(&why), sys::InstanceClaim::First) << why;
        lnx::ReleaseInstance();
    }
}

// And the running copy takes no request from another user's process.
TEST_F(SingleInstanceTest, RunningCopyTakesNoRequestFromAnotherUser) {
    if (getuid() != 0) GTEST_SKIP() << "only root can act as another user";
    ASSERT_EQ(lnx::ClaimInstance(), sys::InstanceClaim::First);
    std::vector<std::string> got;
    lnx::ListenForLaterStarts([&](const std::string& r) { got.push_back(r); });
    const Address a = CopyAddress();
    int result[2];
    ASSERT_EQ(pipe(result), 0);
    const pid_t stranger = AsAnotherUser([&](int ready) {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        bool sent =
            connect(fd, reinterpret_cast<const sockaddr*>(&a.addr), a.size) == 0 && write(fd, "about\n", 6) == 6;
        if (write(ready, "x", 1) != 1) _exit(1);
        char answer[3] = {};
        const char verdict = !sent ? 'n' : read(fd, answer, sizeof answer) > 0 ? 'a' : 'e'; // answered, or ended
        if (write(result[1], &verdict, 1) != 1) _exit(1);
    });
    close(result[1]);
    ServeUntil([&] { return !got.empty(); }, 500); // a handler that ran would end this early
    char verdict = 0;
    EXPECT_EQ(read(result[0], &verdict, 1), 1);
    close(result[0]);
    EXPECT_EQ(verdict, 'e') << "n: could not connect, a: was answered, e: was sent away";
    EXPECT_TRUE(got.empty());
    EndChild(stranger);
}

TEST_F(SingleInstanceTest, OtherDisplaysAndPeopleWithoutACopyRunTheirOwn) {
    Child first = Spawn({"hold"}); // on kDisplay
    ASSERT_EQ(FirstLine(first), "First");
    {
        ScopedEnv other("DISPLAY", kOtherDisplayScreen.c_str());
        EXPECT_EQ(lnx::ClaimInstance(), sys::InstanceClaim::First);
        // Nobody else runs on the other display: a later start there finds no copy to hand over to.
        lnx::ReleaseInstance();
        Child later = Spawn({"handover", "about", "300"});
        EXPECT_EQ(ExitCode(later), 2);
    }
    Kill(first);
}

} // namespace
