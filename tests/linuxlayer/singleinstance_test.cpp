// The one-copy guard across real processes: a later start hands its request
// over, a killed copy leaves nothing behind, a copy that never answers (stopped,
// or swamped) does not hang a later start, silent clients do not hold up the
// running copy, odd folders do not turn the guard off unsaid, and displays are
// told apart. Uses the latestart tool built beside the tests.
#include "platform/linux/singleinstance.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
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
    ScopedEnv display_{"DISPLAY", ":5"};
    ScopedEnv wayland_{"WAYLAND_DISPLAY", nullptr};
    ScopedEnv tmpdir_{"TMPDIR", nullptr};

    void UseRuntimeDir() { setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1); }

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

// A client of the running copy's socket that the test drives by hand.
int ConnectTo(const fs::path& socket) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socket.c_str(), sizeof addr.sun_path - 1);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << socket;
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

TEST_F(SingleInstanceTest, UsesOnlyAPrivateRuntimeFolder) {
    const std::string fallback = "/tmp/tolvane-" + std::to_string(getuid());
    fs::path open = dir_ / "open";
    fs::create_directory(open);
    chmod(open.c_str(), 0777);
    struct Case {
        std::string runtime;
        std::string folder;
    };
    const Case cases[] = {
        {dir_.string(), dir_.string()},
        {"relative/run", fallback},
        {open.string(), fallback},
        {(dir_ / "missing").string(), fallback},
        {"", fallback},
    };
    for (const Case& c : cases) {
        ScopedEnv r("XDG_RUNTIME_DIR", c.runtime.c_str());
        EXPECT_EQ(lnx::InstanceFolder(), c.folder) << c.runtime;
    }
    struct stat st {};
    ASSERT_EQ(lstat(fallback.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(SingleInstanceTest, LaterStartHandsItsRequestToTheRunningCopy) {
    UseRuntimeDir();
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

TEST_F(SingleInstanceTest, KilledCopyLeavesNothingThatBlocksTheNextStart) {
    UseRuntimeDir();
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
    UseRuntimeDir();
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
    UseRuntimeDir();
    ASSERT_EQ(lnx::ClaimInstance(), sys::InstanceClaim::First);
    std::vector<std::string> got;
    lnx::ListenForLaterStarts([&](const std::string& r) { got.push_back(r); });
    const fs::path socket = dir_ / "Kestrun-Tolvane-x11_5.socket";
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

// A runtime folder whose path is too long for a socket address still holds
// the lock and the socket; a later start in the same folder finds the copy.
TEST_F(SingleInstanceTest, RuntimeFolderWithALongPathKeepsTheGuard) {
    fs::path deep = dir_;
    while (deep.string().size() < 150) deep /= "a-rather-long-folder-name";
    fs::create_directories(deep);
    ScopedEnv runtime("XDG_RUNTIME_DIR", deep.c_str());
    ASSERT_EQ(lnx::InstanceFolder(), deep.string());
    std::string why;
    ASSERT_EQ(lnx::ClaimInstance(&why), sys::InstanceClaim::First) << why;
    EXPECT_TRUE(fs::exists(deep / "Kestrun-Tolvane-x11_5.socket"));
    int served = 0;
    lnx::ListenForLaterStarts([&](const std::string&) { ++served; });
    Child later = Spawn({"handover", "about"});
    EXPECT_TRUE(ServeUntil([&] { return served == 1; }));
    EXPECT_EQ(ExitCode(later), 0);
    lnx::ReleaseInstance();
    EXPECT_FALSE(fs::exists(deep / "Kestrun-Tolvane-x11_5.socket"));
}

// Without a runtime folder, a fallback folder that someone else made first (or
// that is open to others) is never used, and the claim says why it failed.
TEST_F(SingleInstanceTest, FallbackFolderOfAnotherUserIsRefusedAndSaidSo) {
    ScopedEnv tmp("TMPDIR", dir_.c_str());
    const fs::path taken = dir_ / ("tolvane-" + std::to_string(getuid()));
    fs::create_directory(taken);
    chmod(taken.c_str(), 0777);
    if (getuid() == 0) {
        ASSERT_EQ(chown(taken.c_str(), 65534, 65534), 0); // another user's, as root can make it
    }
    std::string why;
    EXPECT_EQ(lnx::ClaimInstance(&why), sys::InstanceClaim::Failed);
    EXPECT_NE(why.find(taken.string()), std::string::npos) << why;
    EXPECT_TRUE(fs::is_empty(taken));
    // Its own folder there is used.
    fs::remove(taken);
    EXPECT_EQ(lnx::ClaimInstance(&why), sys::InstanceClaim::First) << why;
    EXPECT_TRUE(fs::exists(taken / "Kestrun-Tolvane-x11_5.socket"));
}

TEST_F(SingleInstanceTest, OtherDisplaysAndPeopleWithoutACopyRunTheirOwn) {
    UseRuntimeDir();
    Child first = Spawn({"hold"}); // on :5
    ASSERT_EQ(FirstLine(first), "First");
    {
        ScopedEnv other("DISPLAY", ":6.0");
        EXPECT_EQ(lnx::ClaimInstance(), sys::InstanceClaim::First);
        // Nobody else runs on :6: a later start there finds no copy to hand over to.
        lnx::ReleaseInstance();
        Child later = Spawn({"handover", "about", "300"});
        EXPECT_EQ(ExitCode(later), 2);
    }
    Kill(first);
}

} // namespace
