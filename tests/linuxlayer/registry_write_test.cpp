// Writing: one line changes and every other byte stays, every type survives
// a round trip, files and folders get the right modes, symlinks stay links,
// and reads never create anything.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "linuxlayer/regtestenv.h"
#include "platform/win/registry.h"
#include "settings/settingsstore.h"

namespace {

using regtest::Query;
using regtest::Store;
using regtest::Stored;
namespace fs = std::filesystem;

// Writes through WriteSetting, regtest::Store and the win registry calls, then compares the whole
// file byte for byte. Tests seed a file with WriteFile, make one write and check several things.
// Only one value line may change or be added, and in the right place. Each type must be written in
// a form that reads back to the same type and bytes. New folders and files get fixed modes, and
// symlinks keep their link text. Reading or opening must leave the folder as it was. The win calls
// are also held to Win32 rules for sizes, handles, access and deleted keys.
const std::string kKeyLine = "[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane]";
const std::string kHead = "REGEDIT4\n\n" + kKeyLine + "\n";

class RegistryWrite : public regtest::ConfigHome {};

TEST_F(RegistryWrite, ReplacingKeepsEveryOtherByte) {
    const std::string before = "REGEDIT4\r\n\r\n"
                               "; Settings for the launcher\r\n"
                               "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
                               "\"Browser\"=\"not ours\"\r\n"
                               "\r\n" +
                               kKeyLine +
                               "\r\n"
                               "# paths\r\n"
                               "\"Email\"=\"C:\\\\Mail\\\\m.exe\"\r\n"
                               "  \"BROWSER\" = \"old\"\r\n"
                               "this line means nothing\r\n"
                               "\"Yahoo\"=\"YES\"\r\n"
                               "\r\n"
                               "[HKEY_CURRENT_USER\\Software\\Zeta]\r\n"
                               "\"Z\"=dword:00000001";
    WriteFile(before);
    WriteSetting("Browser", "new");
    std::string after = before;
    // The matched line is rewritten in the plain form with the stored case BROWSER kept. Its
    // indent and the blanks around = are dropped, and its CRLF stays. 19 is the length of the old
    // line's text. The Browser line under the Other key is left alone.
    after.replace(after.find("  \"BROWSER\" = \"old\""), 19, "\"BROWSER\"=\"new\"");
    EXPECT_EQ(FileText(), after);
}

TEST_F(RegistryWrite, WhereTheLineGoes) {
    const std::string k = kKeyLine;
    const std::string line = "\"Browser\"=\"new\"\n";
    struct Case {
        const char* what;
        std::string before, after;
    };
    // A new line goes at the end of the key's last section, before the comments and blanks that
    // lead into the next key. When no section of the key exists, or the key was deleted after its
    // last section, a new section is appended after a blank line. An existing line, whether a
    // deletion line or a continued list, is replaced where the last such line sits. The file's
    // line end and the stored spelling of key and value stay. An unchanged value leaves the file
    // untouched.
    const Case cases[] = {
        {"end of the key's section, before what follows it",
         "REGEDIT4\n\n" + k + "\n\"Email\"=\"m\"\n; about Zeta\n\n[HKEY_CURRENT_USER\\Zeta]\n\"Z\"=\"z\"\n",
         "REGEDIT4\n\n" + k + "\n\"Email\"=\"m\"\n" + line +
             "; about Zeta\n\n[HKEY_CURRENT_USER\\Zeta]\n\"Z\"=\"z\"\n"},
        {"empty section at the end without line end", "REGEDIT4\n\n" + k, "REGEDIT4\n\n" + k + "\n" + line},
        {"the key's last section", "REGEDIT4\n" + k + "\n\"A\"=\"a\"\n[HKEY_CURRENT_USER\\Z]\n" + k + "\n\"B\"=\"b\"\n",
         "REGEDIT4\n" + k + "\n\"A\"=\"a\"\n[HKEY_CURRENT_USER\\Z]\n" + k + "\n\"B\"=\"b\"\n" + line},
        {"new section after another key", "REGEDIT4\n[HKEY_CURRENT_USER\\Z]\n\"Z\"=\"z\"",
         "REGEDIT4\n[HKEY_CURRENT_USER\\Z]\n\"Z\"=\"z\"\n\n" + k + "\n" + line},
        {"new section when only a sub key exists", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane\\S]\n",
         "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane\\S]\n\n" + k + "\n" + line},
        {"new section after the key was deleted", "REGEDIT4\n" + k + "\n\"Browser\"=\"old\"\n[-" + k.substr(1) + "\n",
         "REGEDIT4\n" + k + "\n\"Browser\"=\"old\"\n[-" + k.substr(1) + "\n\n" + k + "\n" + line},
        {"header only", "REGEDIT4", "REGEDIT4\n\n" + k + "\n" + line},
        {"a deletion line is replaced", "REGEDIT4\n" + k + "\n\"Browser\"=-\n\"Email\"=\"m\"\n",
         "REGEDIT4\n" + k + "\n" + line + "\"Email\"=\"m\"\n"},
        {"the last setting line is replaced", "REGEDIT4\n" + k + "\n\"Browser\"=\"1\"\n" + k + "\n\"Browser\"=\"2\"\n",
         "REGEDIT4\n" + k + "\n\"Browser\"=\"1\"\n" + k + "\n" + line},
        {"an earlier section's line is replaced", "REGEDIT4\n" + k + "\n\"Browser\"=\"1\"\n" + k + "\n\"E\"=\"e\"\n",
         "REGEDIT4\n" + k + "\n" + line + k + "\n\"E\"=\"e\"\n"},
        {"a continued list is replaced, its line end kept",
         "REGEDIT4\r\n" + k + "\r\n\"Browser\"=hex(1):61,\\\r\n  62,\\\r\n  63\r\n\"E\"=\"e\"\r\n",
         "REGEDIT4\r\n" + k + "\r\n\"Browser\"=\"new\"\r\n\"E\"=\"e\"\r\n"},
        {"the key's spelling is kept", "REGEDIT4\n[hkey_current_user\\software\\KESTRUN\\tolvane]\n",
         "REGEDIT4\n[hkey_current_user\\software\\KESTRUN\\tolvane]\n" + line},
        {"the value's spelling is kept", "REGEDIT4\n" + k + "\n\"bRoWsEr\"=\"old\"\n",
         "REGEDIT4\n" + k + "\n\"bRoWsEr\"=\"new\"\n"},
        {"nothing changes for the same value", "REGEDIT4\n" + k + "\n\"Browser\" = \"new\"\n",
         "REGEDIT4\n" + k + "\n\"Browser\" = \"new\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.before);
        WriteSetting("Browser", "new");
        EXPECT_EQ(FileText(), c.after);
    }
}

TEST_F(RegistryWrite, EveryTypeRoundTrips) {
    struct Case {
        win::DWORD type;
        std::string bytes;
        std::string line; // as written after "V"=
    };
    // REG_SZ is written quoted, with backslash and quote escaped, only when it has no zero, line
    // end, tab or 0x7f byte; otherwise it becomes hex(1). A four-byte REG_DWORD becomes dword,
    // read little-endian, so 2a 00 00 80 gives 8000002a; other lengths fall back to hex(4).
    // REG_BINARY uses hex:, and every other type uses hex with its number in lowercase hex, even
    // REG_EXPAND_SZ text.
    const Case cases[] = {
        {win::REG_SZ, "plain", "\"plain\""},
        {win::REG_SZ, "a\\b\"c", "\"a\\\\b\\\"c\""},
        {win::REG_SZ, "", "\"\""},
        {win::REG_SZ, "caf\xE9 \xC3\xA9", "\"caf\xE9 \xC3\xA9\""},
        {win::REG_SZ, std::string("a\0b", 3), "hex(1):61,00,62"},
        {win::REG_SZ, std::string("abc\0", 4), "hex(1):61,62,63,00"},
        {win::REG_SZ, "x\ny", "hex(1):78,0a,79"},
        {win::REG_SZ, "x\ry", "hex(1):78,0d,79"},
        {win::REG_SZ, "\t", "hex(1):09"},
        {win::REG_SZ, "\x7f", "hex(1):7f"},
        {win::REG_EXPAND_SZ, "%HOME%", "hex(2):25,48,4f,4d,45,25"},
        {win::REG_DWORD, std::string("\x2a\0\0\x80", 4), "dword:8000002a"},
        {win::REG_DWORD, "\x01\x02\x03", "hex(4):01,02,03"},
        {win::REG_BINARY, "", "hex:"},
        {win::REG_BINARY, std::string("\xff\x00\x10", 3), "hex:ff,00,10"},
        {win::REG_NONE, "", "hex(0):"},
        {win::REG_QWORD, std::string("\x01\0\0\0\0\0\0\0", 8), "hex(b):01,00,00,00,00,00,00,00"},
        {win::REG_MULTI_SZ, std::string("a\0b\0\0", 5), "hex(7):61,00,62,00,00"},
        {0x12345678u, "\xfe", "hex(12345678):fe"},
        {0xffffffffu, "", "hex(ffffffff):"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Removing the file first makes each Store create a fresh file holding only the header and
        // this one line.
        fs::remove(File());
        ASSERT_EQ(Store("V", c.type, c.bytes), win::ERROR_SUCCESS);
        EXPECT_EQ(FileText(), kHead + "\"V\"=" + c.line + "\n");
        EXPECT_EQ(Query("V"), (Stored{c.type, c.bytes}));
    }
}

TEST_F(RegistryWrite, LongByteListsWrapAndRoundTrip) {
    std::string blob;
    // Multiplying by 37 and keeping the low byte gives 300 varied bytes, more than one line can
    // hold.
    for (int i = 0; i < 300; ++i) blob += static_cast<char>(i * 37);
    ASSERT_EQ(Store("Blob", win::REG_BINARY, blob), win::ERROR_SUCCESS);
    EXPECT_EQ(Query("Blob"), (Stored{win::REG_BINARY, blob}));

    std::istringstream lines(FileText().substr(kHead.size()));
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    ASSERT_GT(all.size(), 3u);
    EXPECT_TRUE(all.front().starts_with("\"Blob\"=hex:"));
    // Each line stays within 80 characters. Every line but the last ends in a comma and backslash,
    // and every continuation starts with two blanks, the form the reader joins back.
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_LE(all[i].size(), 80u) << all[i];
        if (i + 1 < all.size()) {
            EXPECT_TRUE(all[i].ends_with(",\\")) << all[i];
        }
        if (i > 0) {
            EXPECT_TRUE(all[i].starts_with("  ")) << all[i];
        }
    }
}

TEST_F(RegistryWrite, ValueNamesAreQuotedOrDefault) {
    ASSERT_EQ(Store("a\"b\\c", win::REG_SZ, "x"), win::ERROR_SUCCESS);
    ASSERT_EQ(Store("", win::REG_SZ, "d"), win::ERROR_SUCCESS);
    // A quote or backslash in a name is escaped as in data, and the empty name is written as a
    // bare @.
    EXPECT_EQ(FileText(), kHead + "\"a\\\"b\\\\c\"=\"x\"\n@=\"d\"\n");
    EXPECT_EQ(Query("a\"b\\c"), (Stored{win::REG_SZ, "x"}));
    EXPECT_EQ(Query(""), (Stored{win::REG_SZ, "d"}));
}

TEST_F(RegistryWrite, NamesThatCannotBeWrittenAreRefused) {
    WriteFile(kHead);
    // A line end in a value name cannot be written, so it is refused with ERROR_INVALID_PARAMETER.
    EXPECT_EQ(Store("two\nlines", win::REG_SZ, "x"), win::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Store("cr\r", win::REG_SZ, "x"), win::ERROR_INVALID_PARAMETER);
    // Sub-key paths with a leading, doubled or trailing backslash, or with a line end, are refused
    // the same way, and the file stays as it was.
    for (const char* sub : {"\\Software\\Kestrun\\Tolvane", "Software\\\\Kestrun", "Software\\", "Soft\nware"})
        EXPECT_EQ(Store("V", win::REG_SZ, "x", sub), win::ERROR_INVALID_PARAMETER) << sub;
    EXPECT_EQ(FileText(), kHead);
}

TEST_F(RegistryWrite, ModesOfNewAndExistingFiles) {
    // A umask that takes even the owner's bits must not decide our modes.
    mode_t old = ::umask(0277);
    fs::path home = Root() / "fresh" / "config";
    ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    WriteSetting("Browser", "x");
    ::umask(old);

    auto mode = [](const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        return st.st_mode & 07777;
    };
    EXPECT_EQ(mode(Root() / "fresh"), 0700u);
    EXPECT_EQ(mode(home), 0700u);
    EXPECT_EQ(mode(home / "Kestrun"), 0700u);
    EXPECT_EQ(mode(home / "Kestrun" / "Tolvane.reg"), 0600u);
    EXPECT_EQ(mode(home / "Kestrun" / "Tolvane.reg.lock"), 0600u);

    // A mode the user set on an existing file must survive the next write.
    ASSERT_EQ(::chmod((home / "Kestrun" / "Tolvane.reg").c_str(), 0640), 0);
    WriteSetting("Browser", "y");
    EXPECT_EQ(mode(home / "Kestrun" / "Tolvane.reg"), 0640u);
}

TEST_F(RegistryWrite, FileLocation) {
    // Puts HOME back whichever way the test leaves this scope.
    struct Restore {
        std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
        ~Restore() { ::setenv("HOME", home.c_str(), 1); }
    } restore;
    ::setenv("HOME", (Root() / "home").c_str(), 1);
    const fs::path fromHome = Root() / "home" / ".config" / "Kestrun" / "Tolvane.reg";
    struct Case {
        const char* what;
        std::optional<std::string> xdg; // none: unset
        fs::path file;
    };
    // Only an absolute XDG_CONFIG_HOME is used; an unset, empty or relative one falls back to
    // HOME/.config.
    const Case cases[] = {
        {"absolute", (Root() / "xdg").string(), Root() / "xdg" / "Kestrun" / "Tolvane.reg"},
        {"unset", std::nullopt, fromHome},
        {"empty", "", fromHome},
        {"relative", "relative/config", fromHome},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.xdg) {
            ::setenv("XDG_CONFIG_HOME", c.xdg->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        WriteSetting("Browser", c.what);
        EXPECT_EQ(ReadSetting("Browser"), c.what);
        EXPECT_EQ(regtest::ReadBytes(c.file), kHead + "\"Browser\"=\"" + c.what + "\"\n");
        fs::remove(c.file);
    }
    // The relative value must not have created a folder under the working directory.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(RegistryWrite, SymlinkedFileKeepsItsLink) {
    struct Case {
        const char* what;
        bool targetExists;
        bool absolute;
        bool twoHops;
    };
    const Case cases[] = {
        {"relative link", true, false, false},
        {"absolute link", true, true, false},
        {"link to a link", true, false, true},
        {"dangling link", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Folder());
        fs::remove_all(Root() / "dotfiles");
        fs::create_directories(Folder());
        fs::create_directories(Root() / "dotfiles");
        fs::path target = Root() / "dotfiles" / "tolvane.reg";
        if (c.targetExists) regtest::WriteBytes(target, kHead + "; mine\n\"Email\"=\"m\"\n");
        // A relative link resolves from Folder(), and two levels up from there reaches Root(),
        // where dotfiles sits.
        fs::path linkText = c.absolute ? target : fs::path("../../dotfiles/tolvane.reg");
        if (c.twoHops) {
            // The hop link is relative to dotfiles, so the chain runs from the settings file to
            // hop.reg to tolvane.reg.
            fs::create_symlink("tolvane.reg", Root() / "dotfiles" / "hop.reg");
            linkText = "../../dotfiles/hop.reg";
        }
        fs::create_symlink(linkText, File());

        WriteSetting("Browser", "b");
        ASSERT_TRUE(fs::is_symlink(File()));
        EXPECT_EQ(fs::read_symlink(File()), linkText);
        // The write lands in the final target. A dangling link gets its target created, holding
        // only the header and the new line.
        EXPECT_EQ(regtest::ReadBytes(target), c.targetExists ? kHead + "; mine\n\"Email\"=\"m\"\n\"Browser\"=\"b\"\n"
                                                             : kHead + "\"Browser\"=\"b\"\n");
        EXPECT_TRUE(Leftovers(Folder()).empty());
        // The lock sits beside the file that was replaced, not beside the link.
        EXPECT_FALSE(fs::exists(Folder() / "Tolvane.reg.lock"));
        EXPECT_TRUE(fs::exists(Root() / "dotfiles" / "tolvane.reg.lock"));
        // Apart from the target, the hop link and the lock, no temporary or other file may remain
        // in dotfiles.
        std::vector<std::string> others;
        for (const auto& e : fs::directory_iterator(Root() / "dotfiles"))
            if (e.path().filename() != "tolvane.reg" && e.path().filename() != "hop.reg" &&
                e.path().filename() != "tolvane.reg.lock")
                others.push_back(e.path().filename());
        EXPECT_TRUE(others.empty());
    }
}

TEST_F(RegistryWrite, ReadingCreatesNothing) {
    EXPECT_EQ(ReadSetting("Browser"), "");
    EXPECT_EQ(Query("Browser"), std::nullopt);
    win::HKEY key = nullptr;
    EXPECT_EQ(win::RegOpenKeyExA(win::HKEY_CURRENT_USER, "Software", 0, win::KEY_ALL_ACCESS, &key),
              win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    // A read, a query and a full-access open of Software leave the config home empty: no folder,
    // file or lock appears.
    EXPECT_TRUE(fs::is_empty(Home()));

    const std::string file = "REGEDIT4\n[HKEY_CURRENT_USER\\Other]\n";
    WriteFile(file);
    EXPECT_EQ(ReadSetting("Browser"), "");
    EXPECT_EQ(FileText(), file);
    EXPECT_TRUE(Leftovers(Folder()).empty());
    // A read of a file that lacks the key leaves it byte for byte as it was and takes no lock
    // file.
    EXPECT_FALSE(fs::exists(Folder() / "Tolvane.reg.lock"));
}

TEST_F(RegistryWrite, QueryFollowsWin32Rules) {
    ASSERT_EQ(Store("V", win::REG_SZ, "hello"), win::ERROR_SUCCESS);
    win::HKEY key = nullptr;
    ASSERT_EQ(win::RegOpenKeyExA(win::HKEY_CURRENT_USER, regtest::kSubKey, 0, win::KEY_READ, &key), win::ERROR_SUCCESS);

    win::DWORD type = 0, size = 0;
    EXPECT_EQ(win::RegQueryValueExA(key, "V", nullptr, &type, nullptr, &size), win::ERROR_SUCCESS);
    EXPECT_EQ(type, win::REG_SZ);
    // The size of a REG_SZ is its text length, 5 for hello, with no terminating zero.
    EXPECT_EQ(size, 5u);

    win::BYTE buf[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    size = 4;
    // A 4-byte buffer is too small. The call returns ERROR_MORE_DATA, sets size to the 5 that is
    // needed and copies nothing, so buf[0] is still #.
    EXPECT_EQ(win::RegQueryValueExA(key, "V", nullptr, &type, buf, &size), win::ERROR_MORE_DATA);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(buf[0], '#');
    size = sizeof buf;
    EXPECT_EQ(win::RegQueryValueExA(key, "V", nullptr, &type, buf, &size), win::ERROR_SUCCESS);
    EXPECT_EQ(size, 5u);
    // Exactly five bytes are copied and no zero follows them, so the sixth byte is still #.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 6), "hello#");

    // A data buffer without a size pointer is refused.
    EXPECT_EQ(win::RegQueryValueExA(key, "V", nullptr, &type, buf, nullptr), win::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(win::RegQueryValueExA(key, "W", nullptr, &type, nullptr, &size), win::ERROR_FILE_NOT_FOUND);

    // Read-only handles may not write.
    const std::string before = FileText();
    // The handle was opened with KEY_READ, so a write is denied and the file is unchanged.
    EXPECT_EQ(win::RegSetValueExA(key, "V", 0, win::REG_SZ, reinterpret_cast<const win::BYTE*>("x"), 1),
              win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(FileText(), before);

    EXPECT_EQ(win::RegCloseKey(key), win::ERROR_SUCCESS);
    // A closed handle is invalid both for a second close and for any query.
    EXPECT_EQ(win::RegCloseKey(key), win::ERROR_INVALID_HANDLE);
    EXPECT_EQ(win::RegQueryValueExA(key, "V", nullptr, &type, nullptr, &size), win::ERROR_INVALID_HANDLE);
}

TEST_F(RegistryWrite, CreateReportsWhetherTheKeyWasNew) {
    win::DWORD disposition = 0;
    win::HKEY key = nullptr;
    // The first create reports a new key, and the second reports the existing key.
    for (win::DWORD expected : {win::REG_CREATED_NEW_KEY, win::REG_OPENED_EXISTING_KEY}) {
        ASSERT_EQ(win::RegCreateKeyExA(win::HKEY_CURRENT_USER, regtest::kSubKey, 0, nullptr,
                                       win::REG_OPTION_NON_VOLATILE, win::KEY_ALL_ACCESS, nullptr, &key, &disposition),
                  win::ERROR_SUCCESS);
        EXPECT_EQ(disposition, expected);
        win::RegCloseKey(key);
    }
    // Creating the key writes the header and key line and nothing else.
    EXPECT_EQ(FileText(), kHead);
}

// A handle reads the file again for each query, so another program's edits
// show at once, a deletion included.
TEST_F(RegistryWrite, OpenHandleSeesOtherProgramsChanges) {
    WriteFile(kHead + "\"V\"=\"one\"\n");
    win::HKEY key = nullptr;
    ASSERT_EQ(win::RegOpenKeyExA(win::HKEY_CURRENT_USER, regtest::kSubKey, 0, win::KEY_ALL_ACCESS, &key),
              win::ERROR_SUCCESS);
    win::DWORD size = 0;
    ASSERT_EQ(win::RegQueryValueExA(key, "V", nullptr, nullptr, nullptr, &size), win::ERROR_SUCCESS);
    EXPECT_EQ(size, 3u);

    WriteFile(kHead + "\"V\"=\"three\"\n");
    ASSERT_EQ(win::RegQueryValueExA(key, "V", nullptr, nullptr, nullptr, &size), win::ERROR_SUCCESS);
    EXPECT_EQ(size, 5u);

    const std::string gone = "REGEDIT4\n[HKEY_CURRENT_USER\\Other]\n";
    WriteFile(gone);
    // After the key vanishes from the file, the open handle returns ERROR_KEY_DELETED for queries
    // and for writes, and the refused write does not put the key back.
    EXPECT_EQ(win::RegQueryValueExA(key, "V", nullptr, nullptr, nullptr, &size), win::ERROR_KEY_DELETED);
    EXPECT_EQ(win::RegSetValueExA(key, "V", 0, win::REG_SZ, reinterpret_cast<const win::BYTE*>("x"), 1),
              win::ERROR_KEY_DELETED);
    EXPECT_EQ(FileText(), gone);
    win::RegCloseKey(key);
}

} // namespace
