// A write keeps the file in the shape it was found in: its encoding, its
// byte-order mark and its line ends, for the lines it adds as for the rest.
#include <gtest/gtest.h>

#include "linuxlayer/regtestenv.h"
#include "platform/win/registry.h"
#include "settings/settingsstore.h"

namespace {

using regtest::Query;
using regtest::Store;
using regtest::Stored;

// UTF-8 (well formed, as the fixtures are) to UTF-16LE bytes.
std::string Utf16Le(std::string_view utf8) {
    std::string out;
    auto unit = [&](std::uint32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (cp >= 0x10000) {
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            unit(cp);
        }
        i += length;
    }
    return out;
}

struct Shape {
    const char* what;
    std::string mark;
    std::string lineEnd;
    bool utf16;

    // LF-ended UTF-8 text as a file of this shape holds it.
    std::string Bytes(std::string_view text) const {
        std::string lines;
        for (char c : text) lines += c == '\n' ? lineEnd : std::string(1, c);
        return mark + (utf16 ? Utf16Le(lines) : lines);
    }
};

const Shape kShapes[] = {
    {"UTF-8, LF", "", "\n", false},
    {"UTF-8, CRLF", "", "\r\n", false},
    {"UTF-8 with its mark, CRLF", "\xEF\xBB\xBF", "\r\n", false},
    {"UTF-16LE with its mark, CRLF (as regedit exports)", "\xFF\xFE", "\r\n", true},
    {"UTF-16LE with its mark, LF", "\xFF\xFE", "\n", true},
    {"UTF-8, CR", "", "\r", false},
};

class RegistryEncoding : public regtest::ConfigHome {};

// Every kind of edit, each adding or replacing lines of its own: a value
// replaced, a line added to the key's section, a byte list continued over
// lines, a new section. A line that cannot be read stays as it was.
TEST_F(RegistryEncoding, WritesKeepEncodingMarkAndLineEnds) {
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane]\n";
    const std::string before = "Windows Registry Editor Version 5.00\n\n" + key +
                               "\"Email\"=\"caf\xC3\xA9\"\n"
                               "\"Browser\"=\"/usr/bin/a\n";
    std::string blob;
    for (int i = 0; i < 40; ++i) blob += static_cast<char>(i);
    const std::string after = "Windows Registry Editor Version 5.00\n\n" + key +
                              "\"Email\"=\"na\xC3\xAFve \xF0\x9F\x98\x80\"\n"
                              "\"Browser\"=\"/usr/bin/a\n"
                              "\"Yahoo\"=\"YES\"\n"
                              "\"Blob\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,\\\n"
                              "  15,16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27\n"
                              "\n[HKEY_CURRENT_USER\\Software\\Kestrun\\Other]\n"
                              "\"V\"=dword:00000007\n";
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.what);
        WriteFile(shape.Bytes(before));
        EXPECT_EQ(ReadSetting("Email"), "caf\xC3\xA9");

        WriteSetting("Email", "na\xC3\xAFve \xF0\x9F\x98\x80");
        WriteSetting("Yahoo", "YES");
        ASSERT_EQ(Store("Blob", win::REG_BINARY, blob), win::ERROR_SUCCESS);
        ASSERT_EQ(Store("V", win::REG_DWORD, std::string("\x07\0\0\0", 4), "Software\\Kestrun\\Other"),
                  win::ERROR_SUCCESS);
        EXPECT_EQ(FileText(), shape.Bytes(after));
        EXPECT_EQ(ReadSetting("Email"), "na\xC3\xAFve \xF0\x9F\x98\x80");
        EXPECT_EQ(Query("Blob"), (Stored{win::REG_BINARY, blob}));
        EXPECT_EQ(regtest::QueryStatus("Browser"), win::ERROR_INVALID_DATA);
    }
}

// UTF-16 holds only text; bytes that are no UTF-8 would come back as
// something else, so such a write is refused and the file stays.
TEST_F(RegistryEncoding, Utf16FileRefusesTextThatIsNoUtf8) {
    const Shape& utf16 = kShapes[3];
    const std::string bytes =
        utf16.Bytes("REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane]\n\"Email\"=\"m\"\n");
    for (std::string bad : {"caf\xE9", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
        SCOPED_TRACE(bad);
        WriteFile(bytes);
        EXPECT_EQ(Store("Email", win::REG_SZ, bad), win::ERROR_INVALID_PARAMETER);
        EXPECT_EQ(Store(bad, win::REG_SZ, "x"), win::ERROR_INVALID_PARAMETER);
        EXPECT_EQ(FileText(), bytes);
    }
    // The same bytes in a UTF-8 file are stored as they are.
    WriteFile("REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane]\n");
    EXPECT_EQ(Store("Email", win::REG_SZ, "caf\xE9"), win::ERROR_SUCCESS);
    EXPECT_EQ(Query("Email"), (Stored{win::REG_SZ, "caf\xE9"}));
}

} // namespace
