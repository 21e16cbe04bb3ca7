// Several processes on one registry file: writers killed at random moments,
// writers running side by side (also through symlinks from two folders), a
// writer waiting for the lock and one giving up on it, readers racing a
// writer, and programs started mid-write. Uses the regwriter tool built
// beside the tests.
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

#include "linuxlayer/regtestenv.h"
#include "platform/rtl/exception.h"
#include "settings/settingsstore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kKeyLine = "[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane]";
const std::string kHead = "REGEDIT4\n\n" + kKeyLine + "\n";

// `configHome`, when given, is the writer's XDG_CONFIG_HOME instead of ours.
pid_t StartWriter(const std::vector<std::string>& args, const std::string& configHome = {}) {
    std::string tool = std::string(TOLVANE_TOOLS_DIR) + "/regwriter";
    std::vector<char*> argv{tool.data()};
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (configHome.empty() || !std::string_view(*e).starts_with("XDG_CONFIG_HOME=")) env.emplace_back(*e);
    if (!configHome.empty()) env.push_back("XDG_CONFIG_HOME=" + configHome);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0) << tool;
    return pid;
}

// The exit code, or -1 when the process did not exit normally.
int WaitFor(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Waits (boundedly) for the file to change once, so the writer is known to
// be in its loop before the test picks a moment to kill it.
bool WaitForChange(const fs::path& file, const std::string& old) {
    for (int i = 0; i < 20000; ++i) {
        if (regtest::ReadBytes(file) != old) return true;
        ::usleep(500);
    }
    return false;
}

// True once `pid` has the lock file open, which it does only while it waits
// for the lock or holds it.
bool WaitUntilAtTheLock(pid_t pid, const fs::path& lockFile) {
    const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (int i = 0; i < 20000; ++i) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(fds, ec))
            if (fs::read_symlink(e.path(), ec) == lockFile) return true;
        ::usleep(500);
    }
    return false;
}

// Holds the lock in another process until the holder is destroyed.
class LockHolder {
public:
    explicit LockHolder(const fs::path& lockFile) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            ::alarm(120);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char ok = 0;
        locked_ = pid_ > 0 && ::read(ready[0], &ok, 1) == 1 && ok == '1';
        ::close(ready[0]);
    }
    ~LockHolder() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool Locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    bool locked_ = false;
};

class RegistryProcesses : public regtest::ConfigHome {};

TEST_F(RegistryProcesses, KilledWriterLeavesOldOrNewFile) {
    const std::string a = "alpha";
    const std::string b = "beta " + std::string(300, 'b');
    // A padding value makes each write long enough to be cut at many points.
    std::string padding = "\"Padding\"=hex:00";
    for (int i = 1; i < 60000; ++i) padding += i % 25 == 0 ? ",\\\r\n  5a" : ",5a";
    auto file = [&](const std::string& browser) {
        return "REGEDIT4\r\n; mine\r\n" + kKeyLine + "\r\n\"Email\"=\"m\"\r\n\"Browser\"=\"" + browser + "\"\r\n" +
               padding + "\r\n\"Yahoo\"=\"YES\"\r\n";
    };
    const std::string withA = file(a), withB = file(b);
    WriteFile(withA);

    std::mt19937 rng(20240601);
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t pid = StartWriter({"cycle", "1000000", "Browser", b, a});
        ASSERT_GT(pid, 0);
        bool started = WaitForChange(File(), withA);
        ::usleep(static_cast<useconds_t>(rng() % 8000));
        ::kill(pid, SIGKILL);
        EXPECT_EQ(WaitFor(pid), -1);
        ASSERT_TRUE(started);

        std::string text = FileText();
        EXPECT_TRUE(text == withA || text == withB) << "size " << text.size();
        EXPECT_LE(Leftovers(Folder()).size(), 1u);

        // The kill freed the lock, and the next write succeeds and clears the leftover.
        int lock = ::open((Folder() / "Tolvane.reg.lock").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(lock, 0);
        EXPECT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
        ::close(lock);
        WriteSetting("Browser", a);
        EXPECT_EQ(FileText(), withA);
        EXPECT_TRUE(Leftovers(Folder()).empty());
    }
}

TEST_F(RegistryProcesses, TwoWritersLoseNothing) {
    WriteFile("REGEDIT4\n; keep\n" + kKeyLine + "\n\"Email\"=\"m\"\n");
    pid_t first = StartWriter({"distinct", "200", "A"});
    pid_t second = StartWriter({"distinct", "200", "B"});
    EXPECT_EQ(WaitFor(first), 0);
    EXPECT_EQ(WaitFor(second), 0);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(ReadSetting("A" + std::to_string(i)), "value " + std::to_string(i));
        EXPECT_EQ(ReadSetting("B" + std::to_string(i)), "value " + std::to_string(i));
    }
    EXPECT_EQ(ReadSetting("Email"), "m");
    EXPECT_TRUE(FileText().starts_with("REGEDIT4\n; keep\n" + kKeyLine + "\n\"Email\"=\"m\"\n"));
    EXPECT_TRUE(Leftovers(Folder()).empty());
}

// A second writer waits for the lock and then works on the file as it is
// after the first one, not as it was when it started.
TEST_F(RegistryProcesses, WriterWaitsForTheLockAndRereads) {
    WriteFile(kHead + "\"Email\"=\"m\"\n");
    int lock = ::open((Folder() / "Tolvane.reg.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    pid_t pid = StartWriter({"cycle", "1", "Browser", "b"});
    EXPECT_TRUE(WaitUntilAtTheLock(pid, Folder() / "Tolvane.reg.lock"));
    ::usleep(100000);
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0);
    WriteFile(kHead + "\"Email\"=\"m\"\n\"ICQ\"=\"i\"\n");
    ::close(lock);

    EXPECT_EQ(WaitFor(pid), 0);
    EXPECT_EQ(FileText(), kHead + "\"Email\"=\"m\"\n\"ICQ\"=\"i\"\n\"Browser\"=\"b\"\n");
}

// Two settings folders whose files are links to one file: both writers lock
// beside that file, so neither loses the other's values.
TEST_F(RegistryProcesses, WritersThroughLinksFromTwoFoldersLoseNothing) {
    const fs::path shared = Root() / "shared" / "tolvane.reg";
    regtest::WriteBytes(shared, kHead + "\"Email\"=\"m\"\n");
    const fs::path otherHome = Root() / "other-config";
    for (const fs::path& home : {Home(), otherHome}) {
        fs::create_directories(home / "Kestrun");
        fs::create_symlink(shared, home / "Kestrun" / "Tolvane.reg");
    }
    pid_t first = StartWriter({"distinct", "150", "A"});
    pid_t second = StartWriter({"distinct", "150", "B"}, otherHome.string());
    EXPECT_EQ(WaitFor(first), 0);
    EXPECT_EQ(WaitFor(second), 0);
    int lost = 0;
    for (int i = 0; i < 150; ++i)
        for (const char* prefix : {"A", "B"})
            if (ReadSetting(prefix + std::to_string(i)) != "value " + std::to_string(i)) ++lost;
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(ReadSetting("Email"), "m");
    EXPECT_TRUE(fs::is_symlink(File()));
}

// A writer that cannot get the lock gives up after a few seconds with the
// store's error and changes nothing; once the lock is free, writes work.
TEST_F(RegistryProcesses, WriterGivesUpOnAHeldLock) {
    const std::string before = kHead + "\"Browser\"=\"old\"\n";
    WriteFile(before);
    {
        LockHolder holder(Folder() / "Tolvane.reg.lock");
        ASSERT_TRUE(holder.Locked());
        for (const char* name : {"Browser", "NewValue"}) {
            const auto start = std::chrono::steady_clock::now();
            std::string error;
            try {
                WriteSetting(name, "new");
            } catch (const rtl::ERegistryException& e) {
                error = e.Message();
            }
            const auto waited = std::chrono::steady_clock::now() - start;
            EXPECT_EQ(error, std::string("Failed to set data for '") + name + "'");
            EXPECT_GE(waited, std::chrono::seconds(1)) << name;
            EXPECT_LE(waited, std::chrono::seconds(10)) << name;
            EXPECT_EQ(FileText(), before);
        }
        // The key is missing in a fresh folder: creating it waits for the lock too.
        fs::remove(File());
        EXPECT_THROW(WriteSetting("Browser", "new"), rtl::ERegistryException);
        EXPECT_FALSE(fs::exists(File()));
        WriteFile(before);
    }
    WriteSetting("Browser", "new");
    EXPECT_EQ(FileText(), kHead + "\"Browser\"=\"new\"\n");
    EXPECT_TRUE(Leftovers(Folder()).empty());
}

// Readers take no lock; each read sees the old or the new file, or, when the
// value changed between the size query and the data read, says so.
TEST_F(RegistryProcesses, ReadersRacingAWriter) {
    const std::string a = "alpha";
    const std::string b = "beta " + std::string(100, 'b');
    WriteFile(kHead + "\"Email\"=\"m\"\n\"Browser\"=\"" + a + "\"\n");
    pid_t pid = StartWriter({"cycle", "300", "Browser", b, a});
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 100000 && (done = ::waitpid(pid, &status, WNOHANG)) == 0; ++i) {
        try {
            std::string got = ReadSetting("Browser");
            EXPECT_TRUE(got == a || got == b) << got;
        } catch (const rtl::ERegistryException& e) {
            EXPECT_EQ(e.Message(), "Failed to get data for 'Browser'");
        }
        EXPECT_EQ(ReadSetting("Email"), "m");
        if (HasFailure()) break;
    }
    if (done == 0) done = ::waitpid(pid, &status, 0);
    EXPECT_EQ(done, pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Programs started while a write is under way must not get its files: the
// lock would stay held for as long as such a program runs.
TEST_F(RegistryProcesses, StartedProgramsInheritNoRegistryFiles) {
    WriteFile(kHead + "\"Browser\"=\"a\"\n");
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; !stop; ++i) WriteSetting("Browser", i % 2 ? "a" : "b");
    });
    std::string seen;
    for (int i = 0; i < 60 && seen.empty(); ++i) {
        FILE* ls = ::popen("ls -l /proc/self/fd/ 2>/dev/null", "r");
        ASSERT_NE(ls, nullptr);
        char line[512];
        while (std::fgets(line, sizeof line, ls))
            if (std::strstr(line, Folder().c_str())) seen = line;
        ::pclose(ls);
    }
    stop = true;
    writer.join();
    EXPECT_EQ(seen, "");
}

} // namespace
