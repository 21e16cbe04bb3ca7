/*
 * Gives each test a folder of its own under the temp directory and a registry of its own, by
 * pointing HKEY_CURRENT_USER at a fresh subkey for the whole process. The constructor must run
 * before the other methods: WriteValues, StoredText, ValueLines and SettingsExist all reach the
 * settings key through HKEY_CURRENT_USER, so they see the test's key and not the user's.
 * WriteValues turns lines in the registry export's value syntax into stored values, and ValueLines
 * turns the stored values back into sorted lines of that syntax. The destructor undoes the
 * redirection and deletes both the key and the folder.
 */
#include "windows/regconfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/windows/wtext.h"

#include "platform/windows/winapi.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettings = "Software\\Kestrun\\Tolvane";

// The process id and a counter, e.g. "1234-1" and then "1234-2"; the counter is atomic, so two
// threads never get the same number.
std::string UniqueName() {
    static std::atomic<int> counter{0};
    return std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
}

// "text" with the export format's two escapes.
std::string Unquote(const std::string& text) {
    // Drops the first and last characters, the quotes; a backslash keeps the character after it as
    // it is, so "a\\b\"" becomes a\b".
    std::string out;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '\\' && i + 2 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// The inverse of Unquote: a\b" becomes "a\\b\"".
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Comma-separated hex bytes, e.g. "41,00,42" gives the three bytes 0x41, 0x00 and 0x42; an empty
// list gives no bytes, and a piece that is not hex makes std::stoi throw.
std::string HexBytes(const std::string& list) {
    std::string out;
    for (std::size_t at = 0; at < list.size();) {
        std::size_t end = list.find(',', at);
        if (end == std::string::npos) end = list.size();
        out += static_cast<char>(std::stoi(list.substr(at, end - at), nullptr, 16));
        at = end + 1;
    }
    return out;
}

} // namespace

TempConfig::TempConfig() {
    std::string name = UniqueName();
    // Wine hands out a finished process's id again soon: a folder left behind
    // by an earlier test of the same id (a program it started still had a
    // file open) is never taken over.
    for (int again = 0; !CreateDirectoryW((fs::temp_directory_path() / ("tolvane-test-" + name)).c_str(), nullptr);
         ++again) {
        if (GetLastError() != ERROR_ALREADY_EXISTS || again == 1000) throw std::runtime_error("no test folder");
        name = UniqueName();
    }
    // Built from the name that was last tried, which is the one whose folder was created.
    dir_ = fs::temp_directory_path() / ("tolvane-test-" + name);
    key_ = "Software\\KestrunTests\\" + name;
    HKEY key = nullptr;
    // The key is created in the real hive; after the override, every HKEY_CURRENT_USER path,
    // kSettings included, resolves below Software\KestrunTests\<name>.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, wnd::Wide(key_).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS ||
        RegOverridePredefKey(HKEY_CURRENT_USER, key) != ERROR_SUCCESS)
        throw std::runtime_error("cannot give the test a registry key of its own");
    override_ = key;
}

TempConfig::~TempConfig() {
    // The override goes first, so that the delete below reaches key_ in the real hive rather than
    // a path below the test's own key.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(static_cast<HKEY>(override_));
    RegDeleteTreeW(HKEY_CURRENT_USER, wnd::Wide(key_).c_str());
    std::error_code ec;
    // The error_code keeps a folder that cannot be removed, such as one with a file still open,
    // from throwing out of the destructor.
    fs::remove_all(dir_, ec);
}

void TempConfig::WriteValues(const std::vector<std::string>& valueLines) const {
    // The key anew, holding these values only.
    RegDeleteTreeW(HKEY_CURRENT_USER, wnd::Wide(kSettings).c_str());
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, wnd::Wide(kSettings).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    for (const std::string& line : valueLines) {
        // The name ends at the quote before '='; equals + 1 keeps that quote for Unquote. A
        // failing ASSERT returns from this method only.
        const std::size_t equals = line.find("\"=");
        ASSERT_NE(equals, std::string::npos) << line;
        const std::wstring name = wnd::Wide(Unquote(line.substr(0, equals + 1)));
        const std::string value = line.substr(equals + 2);
        DWORD type = REG_SZ;
        std::string data;
        if (value.rfind("dword:", 0) == 0) {
            type = REG_DWORD;
            // For example, "Browser"=dword:00000010 stores 16 as four bytes.
            const auto number = static_cast<DWORD>(std::stoul(value.substr(6), nullptr, 16));
            data.assign(reinterpret_cast<const char*>(&number), sizeof number);
        } else if (value.rfind("hex:", 0) == 0) {
            type = REG_BINARY;
            data = HexBytes(value.substr(4));
        } else if (value.rfind("hex(", 0) == 0) {
            // std::stoul stops at ')', so hex(2):41,00 gives type 2, REG_EXPAND_SZ.
            type = static_cast<DWORD>(std::stoul(value.substr(4), nullptr, 16));
            data = HexBytes(value.substr(value.find("):") + 2));
            // The export's text types carry 8-bit text, which Windows' registry holds as UTF-16.
            if (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ) {
                const std::wstring text = wnd::Wide(data);
                data.assign(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
            }
        } else {
            // Text as regedit stores it: UTF-16 with its terminating zero.
            const std::wstring text = wnd::Wide(Unquote(value)) + L'\0';
            data.assign(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
        }
        EXPECT_EQ(RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS)
            << line;
    }
    RegCloseKey(key);
}

std::wstring TempConfig::StoredText(const std::string& name) const {
    std::vector<BYTE> raw(1024);
    auto size = static_cast<DWORD>(raw.size());
    DWORD type = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, wnd::Wide(kSettings).c_str(), wnd::Wide(name).c_str(),
                     RRF_RT_REG_SZ | RRF_NOEXPAND, &type, raw.data(), &size) != ERROR_SUCCESS)
        throw std::runtime_error("no text value " + name);
    // RegGetValueW counts the terminating zero in size, so the returned text ends in L'\0'. A
    // value larger than the 1024-byte buffer fails and throws.
    std::wstring text(size / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), raw.data(), text.size() * sizeof(wchar_t));
    return text;
}

std::vector<std::string> TempConfig::ValueLines() const {
    std::vector<std::string> lines;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wnd::Wide(kSettings).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return lines;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = 256, type = 0, size = 0;
        // The first call passes no buffer and only learns the data's size.
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        std::wstring raw(size / sizeof(wchar_t) + 1, L'\0');
        DWORD rawSize = size;
        // The first call replaced nameLength with the name's length, so it is reset to the
        // buffer's size.
        nameLength = 256;
        RegEnumValueW(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(raw.data()), &rawSize);
        std::string line = Quote(wnd::Utf8(std::wstring(name, nameLength))) + "=";
        if (type == REG_SZ) {
            std::wstring text(raw.data(), rawSize / sizeof(wchar_t));
            if (!text.empty() && text.back() == L'\0') text.pop_back();
            line += Quote(wnd::Utf8(text));
        } else if (type == REG_DWORD) {
            DWORD number = 0;
            std::memcpy(&number, raw.data(), sizeof number);
            char hex[16];
            // The same form that WriteValues reads: 1 gives dword:00000001.
            std::snprintf(hex, sizeof hex, "dword:%08lx", static_cast<unsigned long>(number));
            line += hex;
        } else {
            // Other types show only their number, in decimal, e.g. hex(3):... for REG_BINARY.
            line += "hex(" + std::to_string(type) + "):...";
        }
        lines.push_back(line);
    }
    RegCloseKey(key);
    // Wine lists a key's values by name, Windows mostly in the order written: neither is promised.
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool TempConfig::SettingsExist() const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wnd::Wide(kSettings).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}
