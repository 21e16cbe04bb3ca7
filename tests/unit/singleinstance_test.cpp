// The one-copy guard across real processes: a later start hands its request
// over, a killed copy leaves nothing behind, a copy that never answers does
// not hang a later start, and displays are told apart. Uses the latestart tool
// built beside the tests.
#include "platform/linux/singleinstance.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Declared so that posix_spawn hands each child this process's own environment, including the
// XDG_RUNTIME_DIR and DISPLAY values the fixture and tests set.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Sets a variable for a scope, or unsets it when the value is null, and puts back the earlier
// state on destruction; objects for the same name unwind in reverse order of construction, so the
// innermost one restores first.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        // old_ alone cannot tell an unset variable from one that was set, so had_ records which of
        // the two the destructor must restore.
        had_ = std::getenv(name) != nullptr;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_.c_str(), old_.c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool had_ = false;
};

// A spawned latestart process and the read end of a pipe tied to its standard output; pid stays -1
// if spawning failed, which ExitCode and Kill check.
struct Child {
    pid_t pid = -1;
    int out = -1; // its standard output
};

// EXPECT_ is used rather than ASSERT_ because ASSERT_ macros only work in functions returning
// void. argv needs mutable char pointers, so they point into a local copy of the arguments that
// lives until posix_spawn returns.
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
    // The child's stdout becomes the pipe's write end, and its inherited read end is closed so
    // that only the parent reads.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    Child child;
    EXPECT_EQ(posix_spawn(&child.pid, tool.c_str(), &actions, nullptr, argv.data(), environ), 0) << tool;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end so that a read returns end-of-file once the child exits or is
    // killed, instead of blocking forever.
    close(fds[1]);
    child.out = fds[0];
    return child;
}

// Reads one byte at a time so that nothing past the first newline is consumed. Returns the line
// without its newline, or whatever arrived before end-of-file. Blocks until the child writes a
// line or closes its output.
std::string FirstLine(const Child& child) {
    std::string line;
    char c;
    while (read(child.out, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

// Reaps the child and closes its pipe, then maps the status the way a shell does: the exit status,
// or 128 plus the signal number. For example, a child ended by SIGKILL (9) yields 137. Returns -1
// without waiting when no child was spawned.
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
    // mkdtemp rewrites the X's in place, so the pattern must be a writable local array; the folder
    // it creates has mode 0700, which makes it acceptable as a private runtime folder.
    void SetUp() override {
        char pattern[] = "/tmp/tolvane-instance-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    // The claim this process may hold is released before the folder that holds it is removed.
    void TearDown() override {
        vcl::ReleaseInstance();
        fs::remove_all(dir_);
    }
    fs::path dir_;
    // These members are built before SetUp and destroyed after TearDown, so each test starts with
    // XDG_RUNTIME_DIR and WAYLAND_DISPLAY unset and DISPLAY set to ":5", and the caller's values
    // come back afterwards.
    ScopedEnv runtime_{"XDG_RUNTIME_DIR", nullptr};
    ScopedEnv display_{"DISPLAY", ":5"};
    ScopedEnv wayland_{"WAYLAND_DISPLAY", nullptr};

    // A plain setenv is enough here because runtime_ restores the variable when the test ends.
    void UseRuntimeDir() { setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1); }
};

TEST_F(SingleInstanceTest, NamesTheDisplayWithoutItsScreen) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* name;
    };
    // A screen suffix after the dot is dropped, a "unix" host gives the same name as the local
    // display, any other host is kept, DISPLAY wins over WAYLAND_DISPLAY, and empty values count
    // as unset. For example, ":0.0" gives "x11:0".
    const Case cases[] = {
        {":0", nullptr, "x11:0"},        {":0.0", nullptr, "x11:0"},
        {"unix:0.1", nullptr, "x11:0"},  {"host:10.0", nullptr, "x11host:10"},
        {":1", "wayland-0", "x11:1"},    {nullptr, "wayland-1", "wayland:wayland-1"},
        {nullptr, nullptr, "none"},      {"", "", "none"},
    };
    for (const Case& c : cases) {
        // Both variables are set for each case and restored at the end of each iteration, so no
        // case leaks into the next.
        ScopedEnv d("DISPLAY", c.display), w("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(vcl::InstanceName(), c.name) << (c.display ? c.display : "(unset)");
    }
}

TEST_F(SingleInstanceTest, UsesOnlyAPrivateRuntimeFolder) {
    const std::string fallback = "/tmp/tolvane-" + std::to_string(getuid());
    fs::path open = dir_ / "open";
    fs::create_directory(open);
    // create_directory applies the umask, so chmod sets the world-writable mode explicitly;
    // InstanceFolder must refuse such a folder.
    chmod(open.c_str(), 0777);
    struct Case {
        std::string runtime;
        std::string folder;
    };
    // Only the mkdtemp folder is accepted. A relative path, a world-writable folder, a missing
    // folder and an empty value all fall back to the per-user folder under /tmp.
    const Case cases[] = {
        {dir_.string(), dir_.string()}, {"relative/run", fallback}, {open.string(), fallback},
        {(dir_ / "missing").string(), fallback}, {"", fallback},
    };
    for (const Case& c : cases) {
        ScopedEnv r("XDG_RUNTIME_DIR", c.runtime.c_str());
        EXPECT_EQ(vcl::InstanceFolder(), c.folder) << c.runtime;
    }
    // lstat does not follow a symbolic link, so the check applies to the fallback entry itself,
    // which must have been created with mode 0700.
    struct stat st {};
    ASSERT_EQ(lstat(fallback.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(SingleInstanceTest, LaterStartHandsItsRequestToTheRunningCopy) {
    UseRuntimeDir();
    ASSERT_EQ(vcl::ClaimInstance(), vcl::InstanceClaim::First);
    std::vector<std::string> got;
    vcl::ListenForLaterStarts([&](const std::string& r) { got.push_back(r); });

    for (const char* request : {"about", "quiet"}) {
        Child later = Spawn({"handover", request});
        // Waits up to 5 s for the listening descriptor to become readable before serving, so
        // ServeLaterStarts is only called once a later start has connected.
        pollfd p{vcl::LaterStartsDescriptor(), POLLIN, 0};
        ASSERT_EQ(poll(&p, 1, 5000), 1) << "the later start never knocked";
        vcl::ServeLaterStarts();
        EXPECT_EQ(ExitCode(later), 0);
    }
    // Both requests reach the callback, and they arrive in the order they were sent.
    EXPECT_EQ(got, (std::vector<std::string>{"about", "quiet"}));
}

TEST_F(SingleInstanceTest, KilledCopyLeavesNothingThatBlocksTheNextStart) {
    UseRuntimeDir();
    Child first = Spawn({"hold"});
    ASSERT_EQ(FirstLine(first), "First");
    // While the held child is alive, this process finds the instance already taken.
    EXPECT_EQ(vcl::ClaimInstance(), vcl::InstanceClaim::Running);
    Kill(first);
    // SIGKILL gives the child no chance to clean up, yet the next claim succeeds, and a later
    // start can then connect to this process.
    EXPECT_EQ(vcl::ClaimInstance(), vcl::InstanceClaim::First);
    // And a later start reaches this copy through the socket made anew.
    Child later = Spawn({"handover", "about"});
    pollfd p{vcl::LaterStartsDescriptor(), POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 5000), 1);
    vcl::ServeLaterStarts();
    EXPECT_EQ(ExitCode(later), 0);
}

TEST_F(SingleInstanceTest, CopyThatNeverAnswersDoesNotHangALaterStart) {
    UseRuntimeDir();
    Child first = Spawn({"hold"});
    ASSERT_EQ(FirstLine(first), "First");
    ASSERT_EQ(vcl::ClaimInstance(), vcl::InstanceClaim::Running);
    auto start = std::chrono::steady_clock::now();
    // The held child never serves its socket, so the handover must fail. The 3 s bound leaves
    // slack above the 300 passed in, while still catching a call that hangs.
    EXPECT_FALSE(vcl::HandOverToRunningCopy("about", 300));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    Kill(first);
}

TEST_F(SingleInstanceTest, OtherDisplaysAndPeopleWithoutACopyRunTheirOwn) {
    UseRuntimeDir();
    // The child inherits the fixture's DISPLAY ":5".
    Child first = Spawn({"hold"}); // on :5
    ASSERT_EQ(FirstLine(first), "First");
    {
        ScopedEnv other("DISPLAY", ":6.0");
        // ":6.0" names a different instance, so this claim succeeds even though the child holds
        // ":5".
        EXPECT_EQ(vcl::ClaimInstance(), vcl::InstanceClaim::First);
        // Nobody else runs on :6: a later start there finds no copy to hand over to.
        vcl::ReleaseInstance();
        Child later = Spawn({"handover", "about", "300"});
        EXPECT_EQ(ExitCode(later), 2);
    }
    // Killed after the scope closes, when DISPLAY is back to ":5".
    Kill(first);
}

} // namespace
