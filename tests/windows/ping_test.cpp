// The ping window on Windows: the typed text goes to ping.exe as its command
// line, without the count Linux's ping needs (Windows' stops after four by
// itself), and the output lands in %LOCALAPPDATA%\Kestrun\tempoutput.txt.
#include "unit/app_fixture.h"

#include <chrono>
#include <thread>

#include "platform/windows/wtext.h"
#include "windows/Ping.h"

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WindowsPingTest : public AppFixture {
protected:
    fs::path local;
    void SetUp() override {
        local = config.Dir() / "Local";
        _wputenv_s(L"LOCALAPPDATA", local.wstring().c_str());
        Start({"-ns"});
    }
    void Ping(const std::string& typed) {
        backend->onModal = [&](vcl::TForm& f) {
            if (&f != PingIt) return;
            PingIt->Edit1->TextEdited(typed);
            PingIt->BitBtn1->Click();
        };
        Form1->Ping1Click(nullptr);
        backend->onModal = nullptr;
    }
};

TEST_F(WindowsPingTest, TypedTextIsPingsWholeCommandLine) {
    Ping("-n 2 host.example");
    ASSERT_EQ(backend->shellRequests.size(), 1u);
    EXPECT_EQ(backend->shellRequests[0].program, "ping");
    EXPECT_EQ(backend->shellRequests[0].parameters, "-n 2 host.example");
    EXPECT_EQ(backend->shellRequests[0].output, wnd::Utf8(local.wstring()) + "\\Kestrun/tempoutput.txt");
}

// A stand-in ping.exe (the recorder) in a folder put first on PATH: started
// for real, with no command interpreter between. Another ping.exe in the
// current folder, which Windows' own search would try first, records
// nothing: it must not be the one that runs.
TEST_F(WindowsPingTest, PingStartsDirectlyAndItsOutputReplacesTheFile) {
    const fs::path tools = fs::path(wnd::Wide(TOLVANE_TOOLS_DIR));
    const fs::path bin = config.Dir() / "bin", elsewhere = config.Dir() / "elsewhere";
    fs::create_directories(bin);
    fs::create_directories(elsewhere);
    fs::copy_file(tools / "recorder.exe", bin / "ping.exe");
    fs::copy_file(tools / "laterstart.exe", elsewhere / "ping.exe");
    const fs::path record = config.Dir() / "record.txt";
    _wputenv_s(L"TOLVANE_RECORD", record.wstring().c_str());
    const std::wstring path = _wgetenv(L"PATH");
    _wputenv_s(L"PATH", (bin.wstring() + L";" + path).c_str());
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere);
    backend->shellPassThrough = true;
    const fs::path output = local / "Kestrun" / "tempoutput.txt";
    fs::create_directories(output.parent_path());
    std::ofstream(output, std::ios::binary) << "an older output, longer than the new one\r\n";

    Ping("host.example & del C:\\x");
    for (int i = 0; i < 200 && ReadFile(output) != "recorded\r\n"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    fs::current_path(before);
    _wputenv_s(L"PATH", path.c_str());
    _wputenv_s(L"TOLVANE_RECORD", L"");
    EXPECT_EQ(ReadFile(record), "host.example & del C:\\x\nhost.example|&|del|C:\\x\n");
    EXPECT_EQ(ReadFile(output), "recorded\r\n");
}

} // namespace
