// Reading registry files the way a person or regedit wrote them: every data
// form, line ends, comments, key and value semantics, UTF-16 files and very
// large files.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "linuxlayer/regtestenv.h"
#include "platform/linux/regcache.h"
#include "platform/win/registry.h"
#include "settings/settingsstore.h"

namespace {

using regtest::Query;
using regtest::Stored;
namespace fs = std::filesystem;

// Feeds hand-written registry files to the settings store and the win registry calls, and checks
// what a read sees. Each test first writes a whole file with WriteFile. It then reads back through
// regtest::Query (type and bytes), regtest::QueryStatus (the error code), ReadSetting or
// RegOpenKeyExA, so every case depends on the file alone. Table-driven tests loop over their cases
// with SCOPED_TRACE, so a failure names the case. OpenCounter and WaitUntilSettled watch the file
// through inotify and its change time, to show that repeated reads share one read of the file
// until the file changes.
const std::string kHead = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane]\n";

// Turns int values into a byte string, one char per value, so Bytes({0x2a, 0, 0, 0}) gives four
// bytes with three embedded zeros that a string literal would cut short.
std::string Bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out += static_cast<char>(b);
    return out;
}

// Adds nothing to regtest::ConfigHome; it only names this group of tests.
class RegistryRead : public regtest::ConfigHome {};

TEST_F(RegistryRead, EveryDataForm) {
    struct Case {
        std::string data; // after "V"=
        std::optional<Stored> value;
    };
    // Each row pairs the text after "V"= with the type and bytes that must be stored. DWORD text
    // becomes four little-endian bytes, so dword:0000002a stores 2a 00 00 00, and dword:1 needs no
    // leading zeros. The prefix is case-insensitive. Byte lists accept single digits, blanks
    // around a pair and a trailing comma. hex(n) sets the type number directly, so hex(00000004)
    // with two bytes is a REG_DWORD shorter than four. Blanks after a closing quote are dropped,
    // and backslashes other than escapes of a backslash or quote stay as written.
    const Case cases[] = {
        {"\"plain\"", Stored{win::REG_SZ, "plain"}},
        {"\"\"", Stored{win::REG_SZ, ""}},
        {"\"a\\\\b\\\"c\"", Stored{win::REG_SZ, "a\\b\"c"}},
        {"\"C:\\dir\\new\"", Stored{win::REG_SZ, "C:\\dir\\new"}}, // other backslashes stand
        {"\"caf\xE9 \xC3\xA9\"", Stored{win::REG_SZ, "caf\xE9 \xC3\xA9"}},
        {"\"tab\there\"  ", Stored{win::REG_SZ, "tab\there"}},
        {"dword:0000002a", Stored{win::REG_DWORD, Bytes({0x2a, 0, 0, 0})}},
        {"dword:1", Stored{win::REG_DWORD, Bytes({1, 0, 0, 0})}},
        {"DWORD:FFFFfffe", Stored{win::REG_DWORD, Bytes({0xfe, 0xff, 0xff, 0xff})}},
        {"hex:de,ad, BE ,ef", Stored{win::REG_BINARY, Bytes({0xde, 0xad, 0xbe, 0xef})}},
        {"hex:5,0a,", Stored{win::REG_BINARY, Bytes({5, 10})}},
        {"hex:", Stored{win::REG_BINARY, ""}},
        {"hex(0):", Stored{win::REG_NONE, ""}},
        {"hex(1):61,00,62", Stored{win::REG_SZ, std::string("a\0b", 3)}},
        {"hex(2):25,50,41,54,48,25,00", Stored{win::REG_EXPAND_SZ, std::string("%PATH%\0", 7)}},
        {"hex(7):61,00,62,00,00", Stored{win::REG_MULTI_SZ, std::string("a\0b\0\0", 5)}},
        {"HEX(B):01,00,00,00,00,00,00,80", Stored{win::REG_QWORD, Bytes({1, 0, 0, 0, 0, 0, 0, 0x80})}},
        {"hex(ffffffff):7f", Stored{0xffffffffu, "\x7f"}},
        {"hex(00000004):01,02", Stored{win::REG_DWORD, Bytes({1, 2})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // The After line shows that parsing V neither swallows nor breaks the line that follows
        // it.
        WriteFile(kHead + "\"V\"=" + c.data + "\n\"After\"=\"ok\"\n");
        EXPECT_EQ(Query("V"), c.value);
        EXPECT_EQ(Query("After"), (Stored{win::REG_SZ, "ok"}));
    }
}

// Data that do not parse are neither a value nor its absence: the query
// fails, and the lines around them read as usual.
TEST_F(RegistryRead, MalformedDataAreUnreadable) {
    // Each case breaks a different rule. There is dword text with nine digits, no digits, a blank
    // or a non-hex character, and a byte of three digits or an empty slot between commas. There is
    // a type number beyond 32 bits, a missing colon and empty parentheses. There are strings
    // without a closing quote, including one whose last quote is escaped, text after a closing
    // quote, bare text and empty data.
    const char* cases[] = {
        "dword:123456789",
        "dword:",
        "dword: 1",
        "dword:12g",
        "hex:1,2,3x",
        "hex:123",
        "hex:01,,02",
        "hex(100000000):00",
        "hex(2)01",
        "hex():01",
        "\"unterminated",
        "\"/usr/bin/a",
        "\"ends in escape\\\"",
        "\"text\" trailing",
        "text",
        "",
    };
    for (const char* data : cases) {
        SCOPED_TRACE(data);
        WriteFile(kHead + "\"Before\"=\"ok\"\n\"V\"=" + data + "\n\"After\"=\"ok\"\n");
        // QueryStatus separates an unreadable value, ERROR_INVALID_DATA, from a missing one; Query
        // gives nullopt for both.
        EXPECT_EQ(regtest::QueryStatus("V"), win::ERROR_INVALID_DATA);
        EXPECT_EQ(Query("V"), std::nullopt);
        EXPECT_EQ(Query("Before"), (Stored{win::REG_SZ, "ok"}));
        EXPECT_EQ(Query("After"), (Stored{win::REG_SZ, "ok"}));
    }
}

// Whole files, each read for value "V" of the settings key.
TEST_F(RegistryRead, FileStructure) {
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane]";
    struct Case {
        const char* what;
        std::string file;
        std::optional<std::string> v; // REG_SZ text of "V"
        bool unreadable = false;      // without text: the query fails rather than finding nothing
    };
    // Covers line ends (CRLF, lone CR, none at the end), both header forms, comments, key paths in
    // any case and unknown lines. The last line naming V in the key's sections decides the result.
    // A later malformed line makes V unreadable, while a later good line or deletion overrides an
    // earlier malformed one. Deleting the key or a parent drops everything before it. Lines in sub
    // keys, other roots, abbreviated roots or before any key do not count. Byte lists continue
    // onto the next line only after a comma and a backslash.
    const Case cases[] = {
        {"CRLF", "REGEDIT4\r\n\r\n" + key + "\r\n\"V\"=\"x\"\r\n", "x"},
        {"lone CR", "REGEDIT4\r\r" + key + "\r\"V\"=\"x\"\r\"W\"=\"y\"", "x"},
        {"no final line end", "REGEDIT4\n" + key + "\n\"V\"=\"x\"", "x"},
        {"indented header", "  \tREGEDIT4\n" + key + "\n\"V\"=\"x\"\n", "x"},
        {"version 5 header", "Windows Registry Editor Version 5.00\n" + key + "\n\"V\"=\"x\"\n", "x"},
        {"blanks around =", "REGEDIT4\n" + key + "\n  \"V\" \t=  \"x\"\n", "x"},
        {"comments", "REGEDIT4\n; one\n" + key + "\n# two\n\"V\"=\"x\"\n;\"V\"=\"y\"\n", "x"},
        {"key in any case", "REGEDIT4\n[hkey_current_user\\SOFTWARE\\kestrun\\tolvane]\n\"v\"=\"x\"\n", "x"},
        {"key line with text after it", "REGEDIT4\n" + key + " ; note\n\"V\"=\"x\"\n", "x"},
        {"later line wins",
         "REGEDIT4\n" + key + "\n\"V\"=\"x\"\n[HKEY_CURRENT_USER\\Other]\n" + key + "\n\"V\"=\"y\"\n", "y"},
        {"later malformed line hides", "REGEDIT4\n" + key + "\n\"V\"=\"x\"\n\"V\"=hex:zz\n", std::nullopt, true},
        {"later line after a malformed one wins", "REGEDIT4\n" + key + "\n\"V\"=\"/usr/bin/a\n\"V\"=\"x\"\n", "x"},
        {"malformed then deleted", "REGEDIT4\n" + key + "\n\"V\"=\"/usr/bin/a\n\"V\"=-\n", std::nullopt},
        {"malformed then its key deleted",
         "REGEDIT4\n" + key + "\n\"V\"=\"/usr/bin/a\n[-" + key.substr(1) + "\n" + key + "\n", std::nullopt},
        {"malformed in another key", "REGEDIT4\n[HKEY_CURRENT_USER\\Other]\n\"V\"=\"/usr/bin/a\n", std::nullopt},
        {"malformed for another name", "REGEDIT4\n" + key + "\n\"V\"=\"x\"\n\"W\"=\"/usr/bin/a\n", "x"},
        {"name with no data", "REGEDIT4\n" + key + "\n\"V\"=\"x\"\n\"V\"\n", std::nullopt, true},
        {"name without its closing quote names nothing", "REGEDIT4\n" + key + "\n\"V\"=\"x\"\n\"V=\"y\n", "x"},
        {"value deleted", "REGEDIT4\n" + key + "\n\"V\"=\"x\"\n\"V\"=-\n", std::nullopt},
        {"key deleted", "REGEDIT4\n" + key + "\n\"V\"=\"x\"\n[-HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane]\n",
         std::nullopt},
        {"parent deleted", "REGEDIT4\n" + key + "\n\"V\"=\"x\"\n[-hkey_current_user\\software]\n", std::nullopt},
        {"sibling deleted", "REGEDIT4\n" + key + "\n\"V\"=\"x\"\n[-HKEY_CURRENT_USER\\Software\\Kestrun\\Tol]\n", "x"},
        {"deleted then made again",
         "REGEDIT4\n" + key + "\n\"V\"=\"x\"\n\"W\"=\"w\"\n[-" + key.substr(1) + "\n" + key + "\n\"V\"=\"z\"\n", "z"},
        {"deleted then made again without it",
         "REGEDIT4\n" + key + "\n\"V\"=\"x\"\n[-" + key.substr(1) + "\n" + key + "\n\"W\"=\"w\"\n", std::nullopt},
        {"value of a sub key", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane\\Sub]\n\"V\"=\"x\"\n",
         std::nullopt},
        {"value of another root", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Kestrun\\Tolvane]\n\"V\"=\"x\"\n",
         std::nullopt},
        {"value before any key", "REGEDIT4\n\"V\"=\"x\"\n" + key + "\n", std::nullopt},
        {"abbreviated root ends the section",
         "REGEDIT4\n" + key + "\n[HKCU\\Software\\Kestrun\\Tolvane]\n\"V\"=\"x\"\n", std::nullopt},
        {"unknown lines pass", "REGEDIT4\n" + key + "\nwhat is this\n=\"x\"\n\"V\"=\"x\"\n", "x"},
        {"continued byte list", "REGEDIT4\n" + key + "\n\"V\"=hex(1):61,\\\n  62,\\\r\n\t63\n", "abc"},
        {"continuation with blanks", "REGEDIT4\n" + key + "\n\"V\"=hex(1):61 , \\  \n    62\n", "ab"},
        {"continuation needs the comma", "REGEDIT4\n" + key + "\n\"V\"=hex(1):61\\\n  62\n", std::nullopt, true},
        {"continuation with no next line", "REGEDIT4\n" + key + "\n\"V\"=hex(1):61,\\\n\"W\"=\"w\"\n", std::nullopt,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.file);
        auto got = Query("V");
        // With expected text, V must be that REG_SZ. Without it, V must be absent, and QueryStatus
        // must report invalid data exactly when the case is marked unreadable.
        if (c.v) {
            EXPECT_EQ(got, (Stored{win::REG_SZ, *c.v}));
        } else {
            EXPECT_EQ(got, std::nullopt);
            EXPECT_EQ(regtest::QueryStatus("V") == win::ERROR_INVALID_DATA, c.unreadable);
        }
    }
}

TEST_F(RegistryRead, KeyExistence) {
    struct Case {
        const char* file;
        bool exists;
    };
    // Naming a deeper key makes the settings key exist as its parent, and deleting only that
    // deeper key leaves the parent. Deleting Software removes the settings key. A trailing or
    // doubled backslash in the key line yields no settings key at all.
    const Case cases[] = {
        {"REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane]\n", true},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane\\Deeper]\n", true}, // made with its path
        {"REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Kestrun]\n", false},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane\\Deeper]\n[-HKEY_CURRENT_USER\\Software\\Kestrun"
         "\\Tolvane\\Deeper]\n",
         true},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane]\n[-HKEY_CURRENT_USER\\Software]\n", false},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane\\]\n", false},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\Software\\\\Kestrun\\Tolvane]\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(c.file);
        win::HKEY key = nullptr;
        win::LONG rc = win::RegOpenKeyExA(win::HKEY_CURRENT_USER, regtest::kSubKey, 0, win::KEY_ALL_ACCESS, &key);
        EXPECT_EQ(rc, c.exists ? win::ERROR_SUCCESS : win::ERROR_FILE_NOT_FOUND);
        // Closes only a handle that was opened, and the close itself must succeed.
        if (rc == win::ERROR_SUCCESS) {
            EXPECT_EQ(win::RegCloseKey(key), win::ERROR_SUCCESS);
        }
    }
}

TEST_F(RegistryRead, NamesIgnoreAsciiCaseOnly) {
    struct Case {
        const char* stored;
        const char* asked;
        bool match;
    };
    // Only ASCII letters fold. Accented letters in UTF-8 or in single bytes differ by case and do
    // not match. A trailing blank makes another name. Brackets and @ inside quotes compare as they
    // are.
    const Case cases[] = {
        {"EMAIL", "Email", true},
        {"e-Mail_1", "E-MAIL_1", true},
        {"\xC3\x84pp", "\xC3\xA4pp", false}, // UTF-8 letters are not folded
        {"\xC4pp", "\xE4pp", false},         // nor 8-bit ones
        {"Email ", "Email", false},
        {"[@]", "[@]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteFile(kHead + "\"" + c.stored + "\"=\"x\"\n");
        EXPECT_EQ(Query(c.asked).has_value(), c.match);
    }
}

TEST_F(RegistryRead, DefaultValue) {
    // A bare @ names the default value, which an empty name and a null name both reach; a quoted
    // "@" is an ordinary value.
    WriteFile(kHead + "@=\"d\"\n\"@\"=\"at\"\n");
    EXPECT_EQ(Query(""), (Stored{win::REG_SZ, "d"}));
    EXPECT_EQ(Query("@"), (Stored{win::REG_SZ, "at"}));
    win::HKEY key = nullptr;
    ASSERT_EQ(win::RegOpenKeyExA(win::HKEY_CURRENT_USER, regtest::kSubKey, 0, win::KEY_READ, &key), win::ERROR_SUCCESS);
    win::DWORD size = 0;
    EXPECT_EQ(win::RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, &size), win::ERROR_SUCCESS);
    // The size for "d" is 1, so a REG_SZ size counts the text without a terminating zero.
    EXPECT_EQ(size, 1u);
    win::RegCloseKey(key);
}

// regedit's own export format: UTF-16LE with a byte-order mark and CRLF.
// Writes keep it so (registry_encoding_test.cpp).
TEST_F(RegistryRead, Utf16FileIsReadAsUtf8) {
    std::u16string text = u"Windows Registry Editor Version 5.00\r\n\r\n"
                          u"[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane]\r\n"
                          u"\"Email\"=\"C:\\\\Post\\\\caf\u00e9 \U0001F600.exe\"\r\n";
    // Encodes UTF-16LE by hand: after the FF FE mark, each code unit is written low byte first.
    // The character above U+FFFF is therefore written as its two surrogate units, and the read
    // must join them into one UTF-8 sequence.
    std::string bytes = "\xFF\xFE";
    for (char16_t u : text) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    WriteFile(bytes);
    EXPECT_EQ(ReadSetting("Email"), "C:\\Post\\caf\xC3\xA9 \xF0\x9F\x98\x80.exe");
}

// Some editors start a UTF-8 file with a byte-order mark. It is no part of
// the header, and a write keeps it where it was.
TEST_F(RegistryRead, Utf8ByteOrderMarkIsReadPastAndKept) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* what;
        std::string bytes;
        std::string browser;                // what a read gives
        std::optional<std::string> written; // the file after writing Email; none: refused, file kept
    };
    // A single mark before a header is read past and stays at the front of the written file. A
    // mark alone counts as an empty file, so a header is written after it. Two marks, or a mark
    // before something that is not a header, leave the file unreadable: reads give empty text, and
    // the write throws and leaves the bytes unchanged.
    const Case cases[] = {
        {"registry file", bom + kHead + "\"Browser\"=\"caf\xC3\xA9\"\r\n", "caf\xC3\xA9",
         bom + kHead + "\"Browser\"=\"caf\xC3\xA9\"\r\n\"Email\"=\"m\"\n"},
        {"version 5 header", bom + "Windows Registry Editor Version 5.00" + kHead.substr(8) + "\"Browser\"=\"b\"\n",
         "b", bom + "Windows Registry Editor Version 5.00" + kHead.substr(8) + "\"Browser\"=\"b\"\n\"Email\"=\"m\"\n"},
        {"mark alone", bom, "", bom + kHead + "\"Email\"=\"m\"\n"},
        {"mark twice", bom + bom + kHead + "\"Browser\"=\"b\"\n", "", std::nullopt},
        {"mark without header", bom + kHead.substr(10) + "\"Browser\"=\"b\"\n", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.bytes);
        EXPECT_EQ(ReadSetting("Browser"), c.browser);
        bool refused = false;
        try {
            WriteSetting("Email", "m");
        } catch (const std::exception&) {
            refused = true;
        }
        EXPECT_EQ(refused, !c.written);
        // value_or compares against the original bytes in the refused cases.
        EXPECT_EQ(FileText(), c.written.value_or(c.bytes));
    }
}

// How many times the settings file was opened since the last call.
class OpenCounter {
public:
    // The watch is on the folder, so each event carries the file's name. IN_NONBLOCK lets Take
    // stop reading once the queue is empty instead of blocking.
    explicit OpenCounter(const fs::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // Closes too: unread events that repeat the one before them are merged.
        EXPECT_GE(::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE), 0);
    }
    ~OpenCounter() { ::close(fd_); }
    // Drains every queued event and counts only opens of Tolvane.reg, so opens of the lock or of
    // other files do not count. Each record is the fixed header followed by len bytes of name, and
    // p steps by that total to reach the next record.
    int Take() {
        int opens = 0;
        alignas(inotify_event) char buf[4096];
        for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;)
            for (char* p = buf; p < buf + n;) {
                auto* ev = reinterpret_cast<inotify_event*>(p);
                if ((ev->mask & IN_OPEN) && ev->len > 0 && std::string_view(ev->name) == "Tolvane.reg") ++opens;
                p += sizeof(inotify_event) + ev->len;
            }
        return opens;
    }

private:
    int fd_;
};

// Until the file's last change is old enough for a read of it to be kept.
void WaitUntilSettled(const fs::path& file) {
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The deadline is the file's change time plus kSettledAfter. It is compared with the coarse
    // real-time clock, first by seconds and then by nanoseconds. The loop polls every 10 ms, up to
    // about 10 s in all.
    const timespec settled{st.st_ctim.tv_sec + lnx::reg::kSettledAfter.count(), st.st_ctim.tv_nsec};
    for (int i = 0; i < 1000; ++i) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (now.tv_sec > settled.tv_sec || (now.tv_sec == settled.tv_sec && now.tv_nsec > settled.tv_nsec)) return;
        ::usleep(10'000);
    }
    FAIL() << "the clock did not move past the file's change time";
}

// Reading all settings, as start-up and the settings dialog do, reads the
// file once, not once per value: the work grows with the file, not with the
// file times the values. Every change, in place or by a new file, is read.
TEST_F(RegistryRead, AllSettingsFromOneReadOfTheFile) {
    const char* names[] = {"Email",  "Browser",   "ICQ",   "AOL",      "Telnet",     "NetApp", "Yahoo",
                           "HotBot", "AltaVista", "Lycos", "InfoSeek", "Webcrawler", "Splash", "AutoDock"};
    // The file is settled before the counter starts, so its first read can be kept for the reads
    // that follow.
    WriteFile(kHead + "\"Browser\"=\"one\"\n\"Yahoo\"=\"YES\"\n");
    WaitUntilSettled(File());
    OpenCounter opens(Folder());
    for (int round = 0; round < 3; ++round)
        for (const char* name : names) ReadSetting(name);
    // Three rounds of fourteen reads open the file exactly once in total.
    EXPECT_EQ(opens.Take(), 1);
    EXPECT_EQ(ReadSetting("Browser"), "one");

    // Rewritten in place at the same size: another inode is not there to tell.
    WriteFile(kHead + "\"Browser\"=\"two\"\n\"Yahoo\"=\"YES\"\n");
    // Read right after a same-size rewrite, before it has settled, the new text must still show.
    EXPECT_EQ(ReadSetting("Browser"), "two");
    WaitUntilSettled(File());
    EXPECT_EQ(ReadSetting("Browser"), "two");
    // Drops the opens from the two reads above, so the next count covers only the round that
    // follows.
    opens.Take();
    for (const char* name : names) ReadSetting(name);
    EXPECT_EQ(opens.Take(), 0);

    // Replaced by another file, as every writer of ours does; and gone.
    WriteSetting("Browser", "three");
    opens.Take();
    EXPECT_EQ(ReadSetting("Browser"), "three");
    fs::remove(File());
    // Once the file is gone, every setting reads empty; nothing from the earlier read is served.
    EXPECT_EQ(ReadSetting("Browser"), "");
    EXPECT_EQ(ReadSetting("Yahoo"), "");
}

// A big file is read in one linear pass; a quadratic step would not finish.
TEST_F(RegistryRead, FiftyMegabyteFiles) {
    std::string file = kHead;
    // Reserving 51 MiB up front keeps the 50 MiB of appends from reallocating again and again.
    file.reserve(51u << 20);
    for (int i = 0; file.size() < (50u << 20); ++i)
        file += "\"Filler" + std::to_string(i) + "\"=hex:00,11,22,33,44,55,66,77,88,99,aa,bb,cc,dd,ee,ff\n";
    file += "\"Browser\"=\"found\"\n";
    WriteFile(file);
    EXPECT_EQ(ReadSetting("Browser"), "found");
    EXPECT_EQ(Query("Filler7"), (Stored{win::REG_BINARY, Bytes({0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99,
                                                                0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff})}));
    WriteSetting("Email", "m");
    // The write appends one line and leaves the 50 MiB before it unchanged, byte for byte.
    EXPECT_EQ(FileText(), file + "\"Email\"=\"m\"\n");

    // One giant continued byte list.
    std::string list = kHead + "\"Blob\"=hex:00";
    std::size_t lines = 0;
    for (; list.size() < (50u << 20); ++lines)
        list += ",\\\n  01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16";
    list += "\n\"Browser\"=\"after\"\n";
    WriteFile(list);
    EXPECT_EQ(ReadSetting("Browser"), "after");
    auto blob = Query("Blob");
    ASSERT_TRUE(blob);
    // The value starts with one 00, and each continuation line adds 22 bytes, so it holds 1 + 22 ×
    // lines bytes and ends with 15 16.
    EXPECT_EQ(blob->bytes.size(), 1 + 22 * lines);
    EXPECT_EQ(blob->bytes.substr(blob->bytes.size() - 2), "\x15\x16");

    // Garbage of the same size, no line ends at all.
    WriteFile(std::string(50u << 20, '\x01'));
    // 50 MiB of 0x01 bytes has no header and no key, so the read gives empty text.
    EXPECT_EQ(ReadSetting("Browser"), "");
}

} // namespace
