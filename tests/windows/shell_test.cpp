// Starting programs on Windows: "open" over ShellExecuteW and the start with
// output over CreateProcessW, each starting the recorder (tools/recorder.cpp)
// for real, from folders and with arguments that only survive a correct
// conversion and quoting.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/win/shellexecute.h"
#include "platform/windows/windowsservices.h"
#include "platform/windows/wtext.h"
#include "windows/regconfig.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string U8(const fs::path& p) { return wnd::Utf8(p.wstring()); }

// The started program is never waited for: wait here until its file says enough.
std::string WaitForFile(const fs::path& p, std::size_t lines) {
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text = ReadFile(p);
        if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return text;
}

class ShellTest : public ::testing::Test {
protected:
    TempConfig config; // a fresh folder
    fs::path record;
    fs::path recorder;

    void SetUp() override {
        record = config.Dir() / "record.txt";
        _wputenv_s(L"TOLVANE_RECORD", record.wstring().c_str());
        // The recorder in a folder with blanks and letters beyond ASCII.
        const fs::path folder = config.Dir() / fs::path(wnd::Wide("Programme (x86)/M\xC3\xBCller \xD0\xB1"));
        fs::create_directories(folder);
        recorder = folder / "recorder.exe";
        fs::copy_file(fs::path(wnd::Wide(TOLVANE_TOOLS_DIR)) / "recorder.exe", recorder);
    }
    void TearDown() override { _wputenv_s(L"TOLVANE_RECORD", L""); }
    std::string RecorderPath() const { return U8(recorder); }
};

TEST_F(ShellTest, OpenStartsTheProgramWithTheParameterTextAsItsCommandLine) {
    wnd::WindowsServices services("Kestrun.Tolvane.ShellTest");
    const std::string parameters = "http://www.example.org/search?q=caf\xC3\xA9 \"two words\"";
    services.ShellOpen(RecorderPath(), parameters);
    EXPECT_EQ(WaitForFile(record, 2), parameters + "\nhttp://www.example.org/search?q=caf\xC3\xA9|two words\n");
}

TEST_F(ShellTest, OpenReportsAMissingProgram) {
    EXPECT_LE(win::ShellExecuteA(nullptr, "open", (RecorderPath() + ".missing.exe").c_str(), nullptr, nullptr,
                                 win::SW_SHOWNORMAL),
              32);
    EXPECT_GT(win::ShellExecuteA(nullptr, "open", RecorderPath().c_str(), nullptr, nullptr, win::SW_SHOWNORMAL), 32);
    WaitForFile(record, 2);
}

TEST_F(ShellTest, StartWithOutputWritesTheProgramsOutputIntoAFreshFile) {
    // The folder for the output is made; an old output is replaced, not appended to.
    const fs::path output = config.Dir() / "Local" / "Kestrun" / "tempoutput.txt";
    for (const char* old : {"", "an older and much longer output than the recorder's\n"}) {
        if (*old) std::ofstream(output, std::ios::binary) << old;
        fs::remove(record);
        EXPECT_GT(win::StartProgramWithOutput(RecorderPath().c_str(), "-n 1 host\xC3\xA9", U8(output).c_str()), 32);
        EXPECT_EQ(WaitForFile(record, 2), "-n 1 host\xC3\xA9\n-n|1|host\xC3\xA9\n");
        EXPECT_EQ(WaitForFile(output, 1), "recorded\r\n"); // the C runtime's text mode
    }
}

TEST_F(ShellTest, StartWithOutputStartsNothingWithoutItsFile) {
    EXPECT_LE(win::StartProgramWithOutput((RecorderPath() + ".missing.exe").c_str(), "",
                                          U8(config.Dir() / "out.txt").c_str()),
              32);
    EXPECT_LE(win::StartProgramWithOutput("tolvane-no-such-program", "", U8(config.Dir() / "out.txt").c_str()), 32);
    // A device is no place for output: nothing starts.
    EXPECT_LE(win::StartProgramWithOutput(RecorderPath().c_str(), "x", "NUL"), 32);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(fs::exists(record));
}

TEST_F(ShellTest, CacheUnderLocalAppDataOwnPathAndPingWithoutACount) {
    _wputenv_s(L"LOCALAPPDATA", (config.Dir() / "Local").wstring().c_str());
    wnd::WindowsServices services("Kestrun.Tolvane.ShellTest");
    EXPECT_EQ(services.CacheFolder(), U8(config.Dir() / "Local") + "\\Kestrun");
    EXPECT_EQ(services.PingCountOption(), "");
    const std::string self = services.ProgramPath();
    EXPECT_TRUE(self.size() > 14 && self.substr(self.size() - 14) == "unit_tests.exe") << self;
}

} // namespace
