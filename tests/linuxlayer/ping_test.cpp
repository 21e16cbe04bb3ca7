// The ping window: the typed text reaches the ping program as arguments only,
// never through a shell, and ping's output replaces a file in the cache folder.
#include "unit/app_fixture.h"

#include <chrono>
#include <functional>
#include <thread>

#include <sys/stat.h>

#include "platform/linux/cmdline.h"
#include "windows/Ping.h"

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PingTest : public AppFixture {
protected:
    fs::path cache;
    void SetUp() override {
        cache = config.Dir() / "cache";
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        Start({"-ns"});
    }
    void TearDown() override {
        AppFixture::TearDown();
        unsetenv("XDG_CACHE_HOME");
    }
    // Opens the window from the menu command and runs `inside` while it is up.
    void Open(std::function<void()> inside) {
        backend->onModal = [inside](vcl::TForm& f) {
            if (&f == PingIt) inside();
        };
        Form1->Ping1Click(nullptr);
        backend->onModal = nullptr;
    }
};

} // namespace

TEST_F(PingTest, WindowAsDesignedAndItsMenuItemHidden) {
    EXPECT_EQ(PingIt->Caption(), "Ping It!");
    EXPECT_EQ((std::vector<int>{PingIt->ClientWidth(), PingIt->ClientHeight(), PingIt->Left(), PingIt->Top()}),
              (std::vector<int>{272, 76, 195, 245}));
    EXPECT_EQ(PingIt->Position(), vcl::TPosition::Designed);
    EXPECT_EQ(PingIt->Label1->Caption(), "IP/URL");
    EXPECT_EQ(PingIt->Label1->Font().Name, "Times New Roman");
    EXPECT_EQ(PingIt->BitBtn1->Caption(), "&Ping");
    EXPECT_TRUE(PingIt->BitBtn1->Default);
    EXPECT_EQ(PingIt->Edit1->Text(), "");
    EXPECT_FALSE(Form1->Ping1->Visible);
}

TEST_F(PingTest, TypedTextBecomesPingsArgumentsAndNothingElse) {
    struct Case {
        std::string typed;
        std::vector<std::string> args;
    } cases[] = {
        {"", {"-c", "4"}},
        {"example.org ", {"-c", "4", "example.org"}},
        {"-n -W 2 10.0.0.1", {"-c", "4", "-n", "-W", "2", "10.0.0.1"}},
        {"; rm -rf ~", {"-c", "4", ";", "rm", "-rf", "~"}},
        {"$(reboot) `id` > /tmp/x | y", {"-c", "4", "$(reboot)", "`id`", ">", "/tmp/x", "|", "y"}},
        {"\"my host\" a\\\"b", {"-c", "4", "my host", "a\"b"}},
    };
    for (const Case& c : cases) {
        backend->shellRequests.clear();
        Open([&] {
            PingIt->Edit1->TextEdited(c.typed);
            PingIt->BitBtn1->Click();
        });
        ASSERT_EQ(backend->shellRequests.size(), 1u) << c.typed;
        const auto& r = backend->shellRequests[0];
        EXPECT_EQ(r.program, "ping");
        EXPECT_EQ(lnx::SplitCommandLine(r.parameters.value_or("?")), c.args) << c.typed;
        EXPECT_EQ(r.output, (cache / "Kestrun" / "tempoutput.txt").string());
        EXPECT_FALSE(PingIt->Visible()) << c.typed;
    }
    // Reopened, the box shows the text used last.
    std::string shown;
    Open([&] { shown = PingIt->Edit1->Text(); });
    EXPECT_EQ(shown, cases[std::size(cases) - 1].typed);
}

TEST_F(PingTest, EnterPressesPingAndTheCloseBoxLaunchesNothing) {
    Open([&] { PingIt->Close(); });
    EXPECT_TRUE(backend->shellRequests.empty());
    Open([&] {
        PingIt->Edit1->TextEdited("localhost");
        EXPECT_TRUE(PingIt->PressDefaultButton());
    });
    ASSERT_EQ(backend->shellRequests.size(), 1u);
    EXPECT_EQ(backend->shellRequests[0].parameters, "-c 4 localhost");
    EXPECT_FALSE(PingIt->Visible());
}

// A stand-in "ping" on PATH, started for real.
class RealPingTest : public PingTest {
protected:
    fs::path out;
    std::string oldPath;
    void SetUp() override {
        PingTest::SetUp();
        const fs::path bin = config.Dir() / "bin";
        fs::create_directories(bin);
        {
            std::ofstream fake(bin / "ping");
            fake << "#!/bin/sh\nprintf 'args:'; printf ' [%s]' \"$@\"; echo; echo 'to errors' >&2\n";
        }
        fs::permissions(bin / "ping", fs::perms::owner_all);
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
        backend->shellPassThrough = true;
        out = cache / "Kestrun" / "tempoutput.txt";
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        PingTest::TearDown();
    }
    // Pings with the text and waits until the file holds `expected`; returns what it holds.
    std::string PingWith(const std::string& typed, const std::string& expected, int waitMs = 2000) {
        Open([&] {
            PingIt->Edit1->TextEdited(typed);
            PingIt->BitBtn1->Click();
        });
        for (int i = 0; i < waitMs / 10 && ReadFile(out) != expected; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ReadFile(out);
    }
};

// Its output and errors replace the file, and shell syntax in the box stays
// plain arguments.
TEST_F(RealPingTest, OutputAndErrorsReplaceTheFileAndNoShellSeesTheText) {
    const fs::path marker = config.Dir() / "pwned";
    for (const std::string& typed : {"host.example; touch " + marker.string(), "$(touch " + marker.string() + ")"}) {
        const std::string args = typed[0] == '$' ? "[$(touch] [" + marker.string() + ")]"
                                                 : "[host.example;] [touch] [" + marker.string() + "]";
        const std::string expected = "args: [-c] [4] " + args + "\nto errors\n";
        EXPECT_EQ(PingWith(typed, expected), expected) << typed;
    }
    EXPECT_FALSE(fs::exists(marker));
    struct stat st {};
    ASSERT_EQ(stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(out.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// What a ping looked up stays private: the output gets a new 0600 file, and
// whatever stood at the name (a looser file, a hard link to another file, a
// symlink) is replaced, never written through.
TEST_F(RealPingTest, OutputReplacesWhatStoodAtTheNameAndStaysPrivate) {
    const fs::path other = config.Dir() / "elsewhere.txt";
    struct Case {
        const char* what;
        std::function<void()> lay; // puts something at the output's name
    } cases[] = {
        {"a file of mode 0644",
         [&] {
             std::ofstream(out) << "old output\n";
             chmod(out.c_str(), 0644);
         }},
        {"a hard link to another file", [&] { fs::create_hard_link(other, out); }},
        {"a symlink to another file", [&] { fs::create_symlink(other, out); }},
    };
    fs::create_directories(out.parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(out);
        std::ofstream(other, std::ios::trunc) << "keep me\n";
        chmod(other.c_str(), 0644);
        c.lay();
        const std::string expected = "args: [-c] [4] [a.example]\nto errors\n";
        EXPECT_EQ(PingWith("a.example", expected), expected);

        struct stat st {};
        ASSERT_EQ(lstat(out.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_nlink, 1u);
        EXPECT_EQ(ReadFile(other), "keep me\n");
        ASSERT_EQ(stat(other.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u);
        EXPECT_EQ(st.st_nlink, 1u); // the link at the output's name is gone, not the file's own name
    }
    // Only the output's own name is left in the folder: no temporary file stays behind.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(out.parent_path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"tempoutput.txt"});
}
