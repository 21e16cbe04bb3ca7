// Starts the real recorder tool (tests/tools/recorder.cpp) through
// ShellExecuteA and checks what arrived in the started process. The default
// handler is an "xdg-open" on PATH that is the recorder, except where the
// real xdg-open is shown to follow the desktop's choice of application.
#include "platform/win/shellexecute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Absolute path of the recorder tool, built from the compile-time TOLVANE_TOOLS_DIR. Tests start
// it directly as a program, and SetUp also links it in as xdg-open, so any start leaves a record
// line.
const std::string kRecorder = std::string(TOLVANE_TOOLS_DIR) + "/recorder";

// ---- Reading the recorder's lines ----

struct Record {
    // The tests expect this to be the name exactly as it was started: a full path, a bare name
    // such as "tolvane-rec", or a relative path such as "bin/rec".
    std::string prog;
    // Arguments after the program name, so it is empty when no parameter text produced any
    // argument.
    std::vector<std::string> argv;
    // Descriptors open in the started process; the detach tests expect exactly {0, 1, 2}.
    std::vector<int> fds;
    // Session, process and parent ids. Each stays 0 when its key is absent from the line, since
    // Parse accepts any subset of keys.
    long sid = 0, pid = 0, ppid = 0;
};

// Just enough JSON for the recorder's one-line objects.
class RecordParser {
public:
    // Holds a view, not a copy, so the text must outlive the parser; ReadRecords keeps its line
    // alive for the whole Parse call.
    explicit RecordParser(std::string_view text) : s_(text) {}

    // Accepts one flat object with keys in any order, each value read by the kind its key calls
    // for. An unknown key, a bad value or "{}" (String fails on '}') rejects the whole line.
    std::optional<Record> Parse() {
        Record r;
        if (!Eat('{')) return std::nullopt;
        do {
            auto key = String();
            if (!key || !Eat(':')) return std::nullopt;
            // A repeated scalar key overwrites the earlier value through Assign, while a repeated
            // list key appends to the same vector.
            bool ok = *key == "prog"   ? Assign(String(), r.prog)
                      : *key == "argv" ? List(r.argv, [this] { return String(); })
                      : *key == "fds"  ? List(r.fds, [this] { return Int<int>(); })
                      : *key == "sid"  ? Assign(Int<long>(), r.sid)
                      : *key == "pid"  ? Assign(Int<long>(), r.pid)
                      : *key == "ppid" ? Assign(Int<long>(), r.ppid)
                                       : false;
            if (!ok) return std::nullopt;
        } while (Eat(','));
        // Requiring the closing brace to be the last byte refuses trailing text or a second object
        // on the same line.
        if (!Eat('}') || i_ != s_.size()) return std::nullopt;
        return r;
    }

private:
    bool Eat(char c) {
        // The comma operator advances past the matched byte, then yields true.
        if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
        return false;
    }
    template <class T>
    static bool Assign(std::optional<T> v, T& out) {
        // Writes out only on success and returns that success as a bool, so each branch of Parse's
        // chain has the same type.
        if (v) out = std::move(*v);
        return v.has_value();
    }
    template <class T, class F>
    bool List(std::vector<T>& out, F item) {
        // No whitespace is skipped anywhere. "[]" is empty and "[0,1,2]" gives {0,1,2}, but "[0,
        // 1]" fails at the blank.
        if (!Eat('[')) return false;
        if (Eat(']')) return true;
        do {
            auto v = item();
            if (!v) return false;
            out.push_back(std::move(*v));
        } while (Eat(','));
        return Eat(']');
    }
    template <class T>
    std::optional<T> Int() {
        // Consumes the run of digits and '-' and converts it with std::stol, so "-12" gives -12.
        // An empty run fails, so a value like "x" rejects the line.
        std::size_t start = i_;
        while (i_ < s_.size() && (isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-')) ++i_;
        if (start == i_) return std::nullopt;
        return static_cast<T>(std::stol(std::string(s_.substr(start, i_ - start))));
    }
    std::optional<std::string> String() {
        if (!Eat('"')) return std::nullopt;
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            if (s_[i_] != '\\') {
                out += s_[i_++];
                continue;
            }
            // The recorder escapes every other byte as \u00xx.
            if (s_.substr(i_, 4) != "\\u00" || i_ + 6 > s_.size()) return std::nullopt;
            out += static_cast<char>(std::stoi(std::string(s_.substr(i_ + 4, 2)), nullptr, 16));
            i_ += 6;
        }
        if (!Eat('"')) return std::nullopt;
        return out;
    }

    // Only i_ moves, and only forward; every helper either consumes its token or leaves i_ where a
    // failure is reported.
    std::string_view s_;
    std::size_t i_ = 0;
};

// Rereads the whole file on every call. A missing file yields an empty result, because the stream
// fails and getline ends at once. A malformed complete line adds a test failure, but reading goes
// on.
std::vector<Record> ReadRecords(const fs::path& file) {
    std::vector<Record> records;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // getline sets eof only when the last line had no newline. That partial line is dropped
        // here and parsed whole on a later poll.
        if (in.eof()) break; // a line without its newline is still being written
        auto r = RecordParser(line).Parse();
        if (!r)
            ADD_FAILURE() << "bad record line: " << line;
        else
            records.push_back(std::move(*r));
    }
    return records;
}

// Polls until `count` records exist. The deadline only bounds a broken run.
std::vector<Record> WaitForRecords(const fs::path& file, std::size_t count = 1) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        auto records = ReadRecords(file);
        // After the deadline this may return fewer than count records. The callers' size checks
        // then report the timeout as a failure.
        if (records.size() >= count || std::chrono::steady_clock::now() > deadline) return records;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// ---- Looking at processes ----

// State letter from /proc/<pid>/stat, or 0 when the process is gone.
char ProcessState(long pid) {
    // The comm field in /proc/<pid>/stat is in parentheses and may hold blanks or ')'. The state
    // letter sits two bytes after the last ')', so "123 (rec order) S 1 ..." gives 'S'.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return 0;
    auto close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

// Uses the same last-')' split, then reads the state and the parent id after it. Returns -1 when
// the stat file cannot be read, for example when the process ended between listing /proc and
// reading it.
long ParentOf(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return -1;
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    char state;
    long ppid = -1;
    rest >> state >> ppid;
    return ppid;
}

// Processes whose parent is this test process, zombies included, other than
// those in `before` (other tests in this process may have children of their own).
std::vector<long> NewChildren(const std::vector<long>& before = {}) {
    std::vector<long> children;
    // Walks every entry of /proc; names that are not all digits, such as "self", are skipped.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::stol(name);
        // A zombie keeps this process as its parent until it is reaped, so an intermediate left
        // unreaped is counted here.
        if (ParentOf(name) == getpid() && std::find(before.begin(), before.end(), pid) == before.end())
            children.push_back(pid);
    }
    return children;
}

void WaitUntilExited(long pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Stops once the process is gone or a zombie, or after 60 s.
    while (ProcessState(pid) != 0 && ProcessState(pid) != 'Z' && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Returns the text after "field:" and any blanks, so "SigBlk:\t0000000000000000" yields the
// sixteen zeros. Returns an empty string when the field or the file is missing.
std::string StatusField(long pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return line.substr(line.find_first_not_of(" \t", field.size() + 1));
    return {};
}

// ---- Fixture ----

class EnvVar {
public:
    // Records the old value, or its absence, before setting. A nullopt value unsets the variable,
    // and the destructor restores whatever was there.
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~EnvVar() { Set(old_); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    void Set(const std::optional<std::string>& v) {
        if (v)
            setenv(name_, v->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A borrowed pointer, so the name must outlive the object; every caller here passes a string
    // literal.
    const char* name_;
    std::optional<std::string> old_;
};

class ShellExecuteTest : public testing::Test {
protected:
    // mkdtemp fills in the XXXXXX in pattern's own buffer, so pattern then names the new folder.
    // The order matters: dir_ must exist before the record path and the handler link are made
    // inside it.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tolvane-shell-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        record_ = dir_ / "record.jsonl";
        recordEnv_.emplace("TOLVANE_RECORD", record_.string());
        handler_ = LinkRecorder("handler/xdg-open");
        const char* path = std::getenv("PATH");
        // Putting the handler folder first makes any PATH lookup of xdg-open find the recorder
        // link. Falls back to "/usr/bin:/bin" when PATH is unset.
        pathEnv_.emplace("PATH", handler_.parent_path().string() + ":" + (path ? path : "/usr/bin:/bin"));
        // Cleared so a value from the outer environment does not reach the recorder;
        // StartedProgramIsDetached sets it for itself.
        sleepEnv_.emplace("TOLVANE_RECORD_SLEEP_MS", std::nullopt);
    }
    // Restores the variables in the reverse order of SetUp. The error_code overload keeps a failed
    // delete from throwing during teardown.
    void TearDown() override {
        sleepEnv_.reset();
        pathEnv_.reset();
        recordEnv_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Always uses the "open" verb and no parent window. The tests treat a result above 32 as
    // success and 32 or less as an error code.
    static std::intptr_t Open(const std::string& file, const char* params, const char* directory = nullptr) {
        return win::ShellExecuteA(nullptr, "open", file.c_str(), params, directory, win::SW_SHOWNORMAL);
    }

    // A symlink to the recorder at dir_/relative.
    fs::path LinkRecorder(const fs::path& relative) {
        const fs::path link = dir_ / relative;
        fs::create_directories(link.parent_path());
        // create_symlink throws if the link already exists, so each relative path can be linked
        // only once per test.
        fs::create_symlink(kRecorder, link);
        return link;
    }

    fs::path WriteFile(const std::string& name, const std::string& text, fs::perms perms) {
        const fs::path file = dir_ / name;
        // The temporary ofstream writes, flushes and closes at the end of this statement, before
        // the permissions are changed.
        std::ofstream(file) << text;
        fs::permissions(file, perms);
        return file;
    }

    // The only record, after one start.
    Record OnlyRecord() {
        // Waits for at least one record, then expects exactly one. An empty Record lets the caller
        // continue after that failure.
        auto records = WaitForRecords(record_);
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? Record{} : records.front();
    }

    fs::path dir_, record_, handler_;
    // Held in optionals so SetUp can build them after dir_ exists, and TearDown can restore them
    // before the folder is removed.
    std::optional<EnvVar> recordEnv_, pathEnv_, sleepEnv_;
};

// ---- Programs ----

struct ParamsCase {
    const char* name;
    // Both nullptr and "" are expected to give no arguments.
    const char* params; // nullptr: no parameter text at all
    std::vector<std::string> argv;
};

class ProgramArguments : public ShellExecuteTest, public testing::WithParamInterface<ParamsCase> {};

TEST_P(ProgramArguments, ArriveExactly) {
    // The recorder is started by absolute path, so the parameter text is split into argv by
    // ShellExecuteA itself, with no shell involved.
    ASSERT_GT(Open(kRecorder, GetParam().params), 32);
    const Record r = OnlyRecord();
    EXPECT_EQ(r.prog, kRecorder);
    EXPECT_EQ(r.argv, GetParam().argv);
}

// Blanks separate arguments and quotes group them. A "" inside quotes gives a literal quote. A
// backslash is literal unless a quote follows it: 2n backslashes then give n, and 2n+1 give n plus
// a literal quote. For example, `\\\"q` gives `\"q` and `"D:\x y\\"` gives `D:\x y\`.
const ParamsCase kParamsCases[] = {
    {"NoParameterText", nullptr, {}},
    {"EmptyParameterText", "", {}},
    {"OnlyBlanks", "  \t ", {}},
    {"EmptyQuotedArgument", "a \"\" b", {"a", "", "b"}},
    {"Blanks", "one \"two three\"  four", {"one", "two three", "four"}},
    {"Quotes", "\"say \\\"hi\\\"\" \"a\"\"b\"", {"say \"hi\"", "a\"b"}},
    {"Backslashes", "C:\\dir\\ \"D:\\x y\\\\\" \\\\\\\"q", {"C:\\dir\\", "D:\\x y\\", "\\\"q"}},
    {"ShellCharactersAreJustBytes", "$HOME `id` ';' a|b *", {"$HOME", "`id`", "';'", "a|b", "*"}},
    {"EightBitBytes", "\xe4\xf6 \"\xff\x80 \x01\"", {"\xe4\xf6", "\xff\x80 \x01"}},
};

// The case name becomes the test name, so names must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramArguments, testing::ValuesIn(kParamsCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// One sleeping start, checked for everything that makes it detached: it is
// not waited for, not our child, in its own session, with /dev/null streams,
// none of our descriptors or locks, and default signal handling.
TEST_F(ShellExecuteTest, StartedProgramIsDetached) {
    // Keeps the recorder alive for 60 s so it can be inspected; it is sent SIGTERM at the end.
    EnvVar sleep("TOLVANE_RECORD_SLEEP_MS", "60000");

    // Opened without O_CLOEXEC, so only the code under test can keep it away from the program.
    const int extra = open("/dev/null", O_RDONLY); // deliberately inheritable
    ASSERT_GE(extra, 0);
    const fs::path lockPath = dir_ / "lock";
    const int locked = open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(locked, 0);
    // The lock belongs to the open file description, so any process holding a copy of this
    // descriptor keeps the lock after close(locked).
    ASSERT_EQ(flock(locked, LOCK_EX), 0);

    sigset_t usr1, oldMask;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    // A blocked mask and an ignored disposition both survive fork and exec. The zero SigBlk and
    // SigIgn checks below therefore show that the start reset them.
    ASSERT_EQ(sigprocmask(SIG_BLOCK, &usr1, &oldMask), 0);
    auto oldUsr2 = signal(SIGUSR2, SIG_IGN);

    // Children that already exist, possibly from other tests, are excluded from the check after
    // the start.
    const auto before = NewChildren();
    const auto result = Open(kRecorder, "x");

    // Restored straight after the call and before any ASSERT, which could return from the test
    // early.
    signal(SIGUSR2, oldUsr2);
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    close(extra);
    ASSERT_GT(result, 32);
    EXPECT_EQ(NewChildren(before), std::vector<long>{}) << "intermediate left unreaped, or program is our child";

    const Record r = OnlyRecord();
    ASSERT_GT(r.pid, 0);
    // Still alive and not a zombie, so ShellExecuteA returned without waiting for the program to
    // end.
    EXPECT_NE(ProcessState(r.pid), 0) << "returned only after the program ended";
    EXPECT_NE(ProcessState(r.pid), 'Z') << "returned only after the program ended";
    EXPECT_EQ(r.fds, (std::vector<int>{0, 1, 2}));
    // Session id equal to process id means the program leads a session of its own.
    EXPECT_EQ(r.sid, r.pid);
    EXPECT_NE(r.ppid, getpid());
    for (int fd = 0; fd <= 2; ++fd) {
        std::error_code ec;
        // On failure the error_code form returns an empty path, which then fails the comparison
        // with "/dev/null".
        EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(r.pid) + "/fd/" + std::to_string(fd), ec), "/dev/null")
            << "fd " << fd;
    }
    EXPECT_EQ(StatusField(r.pid, "SigBlk"), "0000000000000000");
    EXPECT_EQ(StatusField(r.pid, "SigIgn"), "0000000000000000");

    // Had the program inherited the locked descriptor, the lock would outlive ours.
    close(locked);
    const int again = open(lockPath.c_str(), O_RDWR);
    // LOCK_NB makes flock fail at once instead of waiting if another open description still holds
    // the lock.
    EXPECT_EQ(flock(again, LOCK_EX | LOCK_NB), 0);
    close(again);

    // Ends the sleeping recorder, then checks that nothing of ours is left, zombies included.
    kill(static_cast<pid_t>(r.pid), SIGTERM);
    WaitUntilExited(r.pid);
    EXPECT_EQ(NewChildren(before), std::vector<long>{});
}

TEST_F(ShellExecuteTest, PathWithBlanksIsOnePath) {
    // Both the folder and the file name contain a blank, so the path must reach exec as one piece.
    const fs::path link = LinkRecorder("my tools/rec order");
    ASSERT_GT(Open(link.string(), "a b"), 32);
    const Record r = OnlyRecord();
    EXPECT_EQ(r.prog, link.string());
    EXPECT_EQ(r.argv, (std::vector<std::string>{"a", "b"}));
}

// A bare name is looked up on PATH only; an empty entry does not stand for
// the current folder, where a program of that name also lies here.
TEST_F(ShellExecuteTest, BareNameIsLookedUpOnPathOnly) {
    LinkRecorder("bin/tolvane-rec");
    LinkRecorder("tolvane-rec");
    const std::string bin = (dir_ / "bin").string();
    // Only the first two PATH values contain bin. Every other case has just empty or missing
    // entries, which must not turn into the current folder where the other link lies, so each of
    // them expects SE_ERR_FNF.
    const struct {
        std::string path;
        bool started;
    } cases[] = {
        {"/nonexistent-dir:" + bin, true}, {"::" + bin, true}, {"", false}, {":", false}, {"/nonexistent-dir:", false},
        {"::/nonexistent-dir", false},
    };
    const fs::path oldCwd = fs::current_path();
    fs::current_path(dir_);
    for (const auto& c : cases) {
        SCOPED_TRACE("PATH=" + c.path);
        // Removed so OnlyRecord sees only this case's line.
        fs::remove(record_);
        EnvVar path("PATH", c.path);
        const auto result = Open("tolvane-rec", "a");
        if (c.started) {
            EXPECT_GT(result, 32);
            const Record r = OnlyRecord();
            EXPECT_EQ(r.prog, "tolvane-rec");
            EXPECT_EQ(r.argv, std::vector<std::string>{"a"});
        } else {
            EXPECT_EQ(result, win::SE_ERR_FNF);
        }
    }
    // Nor is the default handler taken from the current folder.
    fs::create_symlink(kRecorder, dir_ / "xdg-open");
    {
        EnvVar path("PATH", ":/nonexistent-dir");
        // Here the handler folder is absent from PATH, and the empty entry must not find
        // dir_/xdg-open in the current folder, so the address gets SE_ERR_NOASSOC.
        EXPECT_EQ(Open("http://example.com/", nullptr), win::SE_ERR_NOASSOC);
    }
    fs::current_path(oldCwd);
    // A case that should have started nothing would also have written a record. A single record
    // holding "sentinel" shows that none did.
    ASSERT_GT(Open(kRecorder, "sentinel"), 32);
    const auto records = WaitForRecords(record_);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].argv, std::vector<std::string>{"sentinel"});
}

// A relative program path is taken from our folder, not from `directory`,
// which becomes the program's working folder (the relative record file
// lands there).
TEST_F(ShellExecuteTest, RelativePathAndWorkingFolder) {
    LinkRecorder("bin/rec");
    const fs::path work = dir_ / "work";
    fs::create_directory(work);
    const fs::path oldCwd = fs::current_path();
    fs::current_path(dir_);
    // A relative record path is resolved in the recorder's working folder, so the file turning up
    // under work proves that directory became that folder.
    EnvVar record("TOLVANE_RECORD", "rec.jsonl");

    const auto result = Open("bin/rec", "a", work.c_str());
    // The working folder is restored straight after the call and before any ASSERT.
    fs::current_path(oldCwd);

    ASSERT_GT(result, 32);
    const auto records = WaitForRecords(work / "rec.jsonl");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].prog, "bin/rec");
    EXPECT_EQ(records[0].argv, std::vector<std::string>{"a"});
}

// ---- Addresses and documents go to the default handler ----

TEST_F(ShellExecuteTest, AddressesAndDocumentsReachTheHandler) {
    // Owner read and write only, with no execute bit, so it is treated as a document rather than a
    // program; its name contains a blank.
    const fs::path doc = WriteFile("notes file.txt", "text", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(dir_ / "folder");
    // For addresses, parameter text is ignored. An empty file with an address in the parameters
    // opens that address. A custom scheme carrying an 8-bit byte, a document and a folder each
    // arrive as one argument.
    struct {
        std::string file;
        const char* params;
        std::string expected;
    } cases[] = {
        {"http://example.com/", "--ignored \"x\"", "http://example.com/"},
        {"mailto:a@b.example", nullptr, "mailto:a@b.example"},
        {"", "https://example.com/a b?q=\"1\"", "https://example.com/a b?q=\"1\""},
        {"x-my.app+1:open?\xe4", nullptr, "x-my.app+1:open?\xe4"},
        {doc.string(), "ignored", doc.string()},
        {(dir_ / "folder").string(), nullptr, (dir_ / "folder").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("file [" + c.file + "]");
        fs::remove(record_);
        // ASSERT inside the loop ends the test at the first case that fails to start.
        ASSERT_GT(Open(c.file, c.params), 32);
        const Record r = OnlyRecord();
        // The handler is the xdg-open link from SetUp, found through PATH.
        EXPECT_EQ(r.prog, handler_.string());
        EXPECT_EQ(r.argv, std::vector<std::string>{c.expected});
    }
}

// The real xdg-open, with no desktop session, follows the application chosen
// in the person's mimeapps.list: the end-to-end tests point it at the
// recorder the same way. Its generic path consults that choice only when a
// display is named and no other desktop is detected, so both are set here.
TEST_F(ShellExecuteTest, RealXdgOpenFollowsTheChosenApplication) {
    const fs::path xdgOpen = "/usr/bin/xdg-open";
    if (!fs::exists(xdgOpen)) GTEST_SKIP() << "xdg-utils is not installed";
    fs::create_directories(dir_ / "config");
    fs::create_directories(dir_ / "data" / "applications");
    // %u makes the recorder get the target as one argument, and the Exec line names it by full
    // path, which is what the prog check below expects.
    std::ofstream(dir_ / "data" / "applications" / "tolvane-recorder.desktop")
        << "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" << kRecorder << " %u\nNoDisplay=true\n";
    std::ofstream mimeapps(dir_ / "config" / "mimeapps.list");
    mimeapps << "[Default Applications]\n";
    // Associates every scheme and type of the targets below with the recorder's entry.
    for (const char* type : {"x-scheme-handler/http", "x-scheme-handler/https", "x-scheme-handler/mailto", "text/plain",
                             "inode/directory"})
        mimeapps << type << "=tolvane-recorder.desktop\n";
    // Closed so the file is flushed before xdg-open reads it.
    mimeapps.close();
    EnvVar config("XDG_CONFIG_HOME", (dir_ / "config").string());
    EnvVar data("XDG_DATA_HOME", (dir_ / "data").string());
    EnvVar desktop("XDG_CURRENT_DESKTOP", "X-Generic");
    EnvVar display("DISPLAY", ":tolvane-no-server");
    EnvVar browser("BROWSER", std::nullopt);
    // The handler folder is left out so that /usr/bin/xdg-open is found instead of the recorder
    // link.
    EnvVar path("PATH", "/usr/bin:/bin");

    const fs::path doc = WriteFile("notes file.txt", "text", fs::perms::owner_read | fs::perms::owner_write);
    const std::string targets[] = {"https://example.com/a b?q=\"1\"", "mailto:a@b.example", doc.string(),
                                   dir_.string()};
    // The starts are not waited for, so their records may arrive in any order; both lists are
    // sorted before comparing.
    for (const auto& target : targets) ASSERT_GT(Open(target, nullptr), 32) << target;
    auto records = WaitForRecords(record_, std::size(targets));
    ASSERT_EQ(records.size(), std::size(targets));
    std::vector<std::string> opened;
    for (const auto& r : records) {
        EXPECT_EQ(r.prog, kRecorder);
        ASSERT_EQ(r.argv.size(), 1u);
        opened.push_back(r.argv[0]);
    }
    std::sort(opened.begin(), opened.end());
    std::vector<std::string> expected(std::begin(targets), std::end(targets));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(opened, expected);
}

// ---- Requests that start nothing ----

// Every case would reach the recorder (as program or handler) if it started
// anything. A last, valid start is recorded alone, so none of them did.
TEST_F(ShellExecuteTest, RequestsThatStartNothing) {
    // Executable but without an interpreter line. plain is a regular file, so plain/x cannot
    // exist.
    const fs::path script = WriteFile("script", "echo no interpreter line\n", fs::perms::owner_all);
    const fs::path plain = WriteFile("plain", "", fs::perms::owner_read);
    // Covers drive-letter paths, a command line in the file field, missing paths and names, a
    // program with text appended, blank or unaddressed parameters, unsupported verbs, and a
    // missing working folder.
    struct {
        const char* operation;
        std::string file;
        const char* params;
        const char* directory;
    } cases[] = {
        {"open", "C:\\Program Files\\x.exe", nullptr, nullptr},
        {"open", "c:\\x.exe", nullptr, nullptr},
        {"open", "command.com /c ping.exe ", nullptr, nullptr},
        {"open", "/nonexistent/tolvane/program", nullptr, nullptr},
        {"open", "tolvane-no-such-program", nullptr, nullptr},
        {"open", kRecorder + " x", nullptr, nullptr},
        {"open", "", nullptr, nullptr},
        {"open", "", "not-an-address", nullptr},
        {"open", "", " http://example.com/", nullptr},
        {"open", "", "c:\\x", nullptr},
        {"print", kRecorder, nullptr, nullptr},
        {"edit", "http://example.com/", nullptr, nullptr},
        {"open", kRecorder, nullptr, "/nonexistent/tolvane/folder"},
        {"open", script.string(), nullptr, nullptr}, // executable but not a program: no shell fallback
        {"open", plain.string() + "/x", nullptr, nullptr},
    };
    const auto before = NewChildren();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " [" + c.file + "] params [" + (c.params ? c.params : "(none)") + "]");
        // Every case must return 32 or less, the error range.
        EXPECT_LE(win::ShellExecuteA(nullptr, c.operation, c.file.c_str(), c.params, c.directory, win::SW_SHOWNORMAL),
                  32);
    }
    EXPECT_EQ(NewChildren(before), std::vector<long>{});

    ASSERT_GT(Open(kRecorder, "sentinel"), 32);
    const auto records = WaitForRecords(record_);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].argv, std::vector<std::string>{"sentinel"});
}

// Without close_range (an older kernel, or a sandbox that refuses it) the
// started program still gets none of our descriptors, also none above a
// soft limit that was lowered after they were opened. A seccomp filter in a
// child process makes close_range fail there.
TEST_F(ShellExecuteTest, WithoutCloseRangeNoDescriptorIsInherited) {
#if defined(__x86_64__)
    // The filter checks the audit architecture first, so a syscall number from another ABI is not
    // misread.
    constexpr std::uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr std::uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
    // GTEST_SKIP returns from the body; the next line only keeps kArch declared so the code
    // compiles.
    GTEST_SKIP() << "no seccomp filter for this architecture";
    constexpr std::uint32_t kArch = 0;
#endif
    // The filter cannot be removed, so it is installed in a forked child; the parent judges the
    // result by the exit code.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // If the child hangs, the alarm ends it, so the waitpid below still returns.
        alarm(60);
        // Load the architecture and allow everything on a mismatch. Otherwise load the syscall
        // number and answer close_range with ENOSYS, allowing everything else.
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_close_range, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
        // PR_SET_NO_NEW_PRIVS is required to install a filter without privileges. Exit codes 10 to
        // 14 mark which step failed.
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            _exit(10);
        if (close_range(1000, 1000, 0) == 0 || errno != ENOSYS) _exit(11); // the filter works
        const int low = open("/dev/null", O_RDONLY);                       // deliberately inheritable
        // Descriptor 200 lies above the soft limit of 64 set below.
        if (low < 0 || dup2(low, 200) != 200) _exit(12);
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = 64;
        // Lowering the soft limit after opening the descriptors means a closing loop bounded by
        // that limit would stop below 200.
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(13);
        // _exit skips atexit handlers and gtest's teardown in the forked copy of the test process.
        _exit(Open(kRecorder, "x") > 32 ? 0 : 14);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // A nonzero code names the failed step; death by the alarm fails WIFEXITED instead.
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const Record r = OnlyRecord();
    EXPECT_EQ(r.argv, std::vector<std::string>{"x"});
    // Neither the low duplicate nor descriptor 200 reached the program.
    EXPECT_EQ(r.fds, (std::vector<int>{0, 1, 2}));
}

} // namespace
