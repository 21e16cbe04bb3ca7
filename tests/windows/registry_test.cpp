// The model's registry calls over Windows' own: UTF-8 in the model, UTF-16 in
// the registry, the sizes and errors of the calls' contract, and the
// settings store on top of them. Each test has a key of its own as
// HKEY_CURRENT_USER (see regconfig.h).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/rtl/exception.h"
#include "platform/win/registry.h"
#include "platform/windows/wtext.h"
#include "settings/settingsstore.h"
#include "windows/regconfig.h"

namespace {

constexpr const char* kSubKey = "Software\\Kestrun\\Tolvane";
// A browser path and a search term as people type them.
const std::string kPath = "C:\\Programme\\Gr\xC3\xB6\xC3\x9F"
                          "e\\\xD0\xB1\xD1\x80\xD0\xB0\xD1\x83\xD0\xB7\xD0\xB5\xD1\x80.exe";
const std::string kTerm = "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x94\x8D caf\xC3\xA9";

bool IsText(win::DWORD type) { return type == win::REG_SZ || type == win::REG_EXPAND_SZ || type == win::REG_MULTI_SZ; }

class RegistryTest : public ::testing::Test {
protected:
    TempConfig config;

    win::HKEY Create() {
        win::HKEY key = nullptr;
        win::DWORD disposition = 0;
        EXPECT_EQ(win::RegCreateKeyExA(win::HKEY_CURRENT_USER, kSubKey, 0, nullptr, win::REG_OPTION_NON_VOLATILE,
                                       win::KEY_ALL_ACCESS, nullptr, &key, &disposition),
                  win::ERROR_SUCCESS);
        return key;
    }
    // Type and data of a value, read with a buffer of exactly the size the call reported.
    std::optional<std::pair<win::DWORD, std::string>> Query(win::HKEY key, const char* name) {
        win::DWORD type = 0, size = 0;
        if (win::RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != win::ERROR_SUCCESS) return std::nullopt;
        std::string data(size, '?');
        if (win::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<win::BYTE*>(data.data()), &size) !=
            win::ERROR_SUCCESS)
            return std::nullopt;
        data.resize(size);
        return std::make_pair(type, data);
    }
    win::LONG Set(win::HKEY key, const char* name, win::DWORD type, const std::string& data) {
        return win::RegSetValueExA(key, name, 0, type, reinterpret_cast<const win::BYTE*>(data.data()),
                                   static_cast<win::DWORD>(data.size()));
    }
};

TEST_F(RegistryTest, TextRoundTripsThroughUtf16InNamesAndData) {
    win::HKEY key = Create();
    const struct {
        const char* name;
        win::DWORD type;
        std::string data;
    } cases[] = {
        {"Browser", win::REG_SZ, kPath},
        {"Suche \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC", win::REG_SZ, kTerm},
        {"", win::REG_SZ, "the default value"},
        {"WithZero", win::REG_SZ, std::string("YES\0", 4)},
        {"Expand", win::REG_EXPAND_SZ, "%LOCALAPPDATA%\\Kestrun"},
        {"Several", win::REG_MULTI_SZ, std::string("a\0\xC3\xBC\0\0", 6)},
        {"Number", win::REG_DWORD, std::string("\x10\x00\x00\x80", 4)},
        {"Bytes", win::REG_BINARY, std::string("\xFF\x00\xC3", 3)}, // not text: passed unchanged
        {"Empty", win::REG_SZ, ""},
    };
    for (const auto& c : cases) ASSERT_EQ(Set(key, c.name, c.type, c.data), win::ERROR_SUCCESS) << c.name;
    for (const auto& c : cases) {
        auto stored = Query(key, c.name);
        // Wine ends text written without its terminating zero with one; Windows stores what it gets.
        if (stored && IsText(c.type) && stored->second == c.data + '\0') stored->second.pop_back();
        EXPECT_EQ(stored, std::make_pair(c.type, c.data)) << c.name;
    }
    // A null name is the default value too.
    EXPECT_EQ(Query(key, nullptr), Query(key, ""));
    win::RegCloseKey(key);
}

TEST_F(RegistryTest, SizesAndErrorsKeepTheCallsContract) {
    win::HKEY key = Create();
    const std::string text = kPath + '\0'; // as regedit stores text
    ASSERT_EQ(Set(key, "Browser", win::REG_SZ, text), win::ERROR_SUCCESS);
    win::DWORD type = 0, size = 0;
    // The size is the UTF-8 text's, not the UTF-16 the registry holds.
    ASSERT_EQ(win::RegQueryValueExA(key, "Browser", nullptr, &type, nullptr, &size), win::ERROR_SUCCESS);
    EXPECT_EQ(size, text.size());
    // A buffer one byte short gets nothing, and the size it needs.
    std::string small(text.size() - 1, '#');
    size = static_cast<win::DWORD>(small.size());
    EXPECT_EQ(win::RegQueryValueExA(key, "Browser", nullptr, &type, reinterpret_cast<win::BYTE*>(small.data()), &size),
              win::ERROR_MORE_DATA);
    EXPECT_EQ(size, text.size());
    EXPECT_EQ(small, std::string(text.size() - 1, '#'));
    EXPECT_EQ(win::RegQueryValueExA(key, "Missing", nullptr, &type, nullptr, &size), win::ERROR_FILE_NOT_FOUND);
    win::RegCloseKey(key);

    win::HKEY missing = nullptr;
    EXPECT_EQ(win::RegOpenKeyExA(win::HKEY_CURRENT_USER, "Software\\Kestrun\\Nowhere", 0, win::KEY_READ, &missing),
              win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, nullptr);
}

TEST_F(RegistryTest, TextIsStoredWithItsTerminatingZero) {
    // The settings store hands over text without its zero, the empty text as no
    // bytes at all; other programs must still find a properly ended string.
    win::HKEY key = Create();
    for (const std::string& text : {std::string(), std::string("YES"), kPath, std::string("NO\0", 3)}) {
        ASSERT_EQ(Set(key, "Value", win::REG_SZ, text), win::ERROR_SUCCESS);
        std::string withoutZero = text;
        if (!withoutZero.empty() && withoutZero.back() == '\0') withoutZero.pop_back();
        EXPECT_EQ(config.StoredText("Value"), wnd::Wide(withoutZero) + L'\0') << text;
    }
    win::RegCloseKey(key);
}

TEST_F(RegistryTest, CreateReportsWhetherTheKeyWasNew) {
    win::DWORD disposition = 0;
    win::HKEY key = nullptr;
    for (win::DWORD expected : {win::REG_CREATED_NEW_KEY, win::REG_OPENED_EXISTING_KEY}) {
        ASSERT_EQ(win::RegCreateKeyExA(win::HKEY_CURRENT_USER, kSubKey, 0, nullptr, 0, win::KEY_ALL_ACCESS, nullptr,
                                       &key, &disposition),
                  win::ERROR_SUCCESS);
        EXPECT_EQ(disposition, expected);
        win::RegCloseKey(key);
    }
}

TEST_F(RegistryTest, SettingsStoreKeepsNonAsciiTextAndReadsWhatOthersWrote) {
    EXPECT_EQ(ReadSetting("Browser"), ""); // no key yet, and none made by reading
    EXPECT_FALSE(config.SettingsExist());
    // What regedit or an installer wrote: UTF-16 with its terminating zero.
    config.WriteValues({"\"Email\"=\"C:\\\\Mail \xC3\xA4\\\\m.exe\"", "\"Splash\"=dword:00000001"});
    EXPECT_EQ(ReadSetting("Email"), "C:\\Mail \xC3\xA4\\m.exe");
    EXPECT_THROW(ReadSetting("Splash"), rtl::ERegistryException);

    WriteSetting("Browser", kPath);
    WriteSetting("Yahoo", kTerm);
    EXPECT_EQ(ReadSetting("Browser"), kPath);
    EXPECT_EQ(ReadSetting("Yahoo"), kTerm);
    // In the registry as UTF-16, the way other programs read it.
    EXPECT_EQ(config.ValueLines(),
              (std::vector<std::string>{"\"Browser\"=\"C:\\\\Programme\\\\Gr\xC3\xB6\xC3\x9F"
                                        "e\\\\\xD0\xB1\xD1\x80\xD0\xB0\xD1\x83\xD0\xB7\xD0\xB5\xD1\x80.exe\"",
                                        "\"Email\"=\"C:\\\\Mail \xC3\xA4\\\\m.exe\"", "\"Splash\"=dword:00000001",
                                        "\"Yahoo\"=\"" + kTerm + "\""}));
}

} // namespace
