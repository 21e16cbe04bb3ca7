#include "settings/settingsstore.h"

#include <limits>

#include "platform/rtl/exception.h"
#include "platform/win/registry.h"

namespace {

// Written as an absolute path from the root; the registry calls take it
// relative, so the leading backslash goes before each call.
constexpr const char* kKeyPath = "\\Software\\Kestrun\\Tolvane";

const char* RelativeKeyPath() { return kKeyPath[0] == '\\' ? kKeyPath + 1 : kKeyPath; }

// Closes the key on every way out, the throwing ones included.
class OpenKey {
public:
    OpenKey() = default;
    ~OpenKey() {
        if (key_) win::RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    win::HKEY* out() { return &key_; }
    win::HKEY get() const { return key_; }

private:
    win::HKEY key_ = nullptr;
};

[[noreturn]] void Fail(const char* format, const std::string& name) {
    throw rtl::ERegistryException(rtl::FormatMessage1(format, name));
}

} // namespace

std::string ReadSetting(const std::string& name) {
    OpenKey key;
    if (win::RegOpenKeyExA(win::HKEY_CURRENT_USER, RelativeKeyPath(), 0, win::KEY_ALL_ACCESS, key.out()) !=
        win::ERROR_SUCCESS)
        return {};
    win::DWORD type = win::REG_NONE;
    win::DWORD size = 0;
    const win::LONG found = win::RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, nullptr, &size);
    // Reading an unreadable value as empty would let the next write of all
    // settings put an empty value over the text the person still has.
    if (found == win::ERROR_INVALID_DATA) Fail("Failed to get data for '%s'", name);
    if (found != win::ERROR_SUCCESS || size == 0) return {};
    std::string data(size, '\0');
    if (win::RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<win::BYTE*>(data.data()),
                              &size) != win::ERROR_SUCCESS)
        Fail("Failed to get data for '%s'", name);
    if (type != win::REG_SZ && type != win::REG_EXPAND_SZ) Fail("Invalid data type for '%s'", name);
    data.resize(size);
    if (auto zero = data.find('\0'); zero != std::string::npos) data.resize(zero);
    return data;
}

void WriteSetting(const std::string& name, const std::string& value) {
    OpenKey key;
    // A failed create leaves no key; the set below then fails and reports it.
    win::RegCreateKeyExA(win::HKEY_CURRENT_USER, RelativeKeyPath(), 0, nullptr, win::REG_OPTION_NON_VOLATILE,
                         win::KEY_ALL_ACCESS, nullptr, key.out(), nullptr);
    if (value.size() > std::numeric_limits<win::DWORD>::max() ||
        win::RegSetValueExA(key.get(), name.c_str(), 0, win::REG_SZ, reinterpret_cast<const win::BYTE*>(value.data()),
                            static_cast<win::DWORD>(value.size())) != win::ERROR_SUCCESS)
        Fail("Failed to set data for '%s'", name);
}

bool FlagIsOn(const std::string& text) { return text == "YES"; }
