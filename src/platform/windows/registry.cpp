// The model's registry calls over Windows' own (the W functions): names and
// string data are UTF-8 here and UTF-16 in the registry. Everything else,
// the error codes and access rights included, has the same values on both
// sides and passes through.
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/registry.h"
#include "platform/windows/wtext.h"

#include "platform/windows/winapi.h"

namespace {

::HKEY Real(win::HKEY key) { return reinterpret_cast<::HKEY>(key); }
win::HKEY Model(::HKEY key) { return reinterpret_cast<win::HKEY>(key); }

bool IsText(::DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// A null name and an empty one both mean the key's default value.
std::wstring Name(const char* name) { return name ? wnd::Wide(name) : std::wstring(); }

// The value's type and its data as the model sees them (text in UTF-8).
LONG ReadValue(::HKEY key, const std::wstring& name, ::DWORD& type, std::string& data) {
    std::vector<BYTE> raw(256);
    for (;;) {
        auto size = static_cast<::DWORD>(raw.size());
        const LONG rc = RegQueryValueExW(key, name.c_str(), nullptr, &type, raw.data(), &size);
        if (rc == ERROR_MORE_DATA) {
            raw.resize(size);
            continue;
        }
        if (rc != ERROR_SUCCESS) return rc;
        raw.resize(size);
        break;
    }
    if (IsText(type)) {
        std::wstring text(raw.size() / sizeof(wchar_t), L'\0');
        std::memcpy(text.data(), raw.data(), text.size() * sizeof(wchar_t));
        data = wnd::Utf8(text);
    } else {
        data.assign(raw.begin(), raw.end());
    }
    return ERROR_SUCCESS;
}

} // namespace

namespace win {

LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, REGSAM access, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    ::HKEY opened = nullptr;
    const LONG rc = RegOpenKeyExW(Real(root), Name(subKey).c_str(), options, access, &opened);
    *result = rc == ERROR_SUCCESS ? Model(opened) : nullptr;
    return rc;
}

LONG RegCreateKeyExA(HKEY root, const char* subKey, DWORD reserved, const char* cls, DWORD options, REGSAM access,
                     const SECURITY_ATTRIBUTES*, HKEY* result, DWORD* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    ::HKEY opened = nullptr;
    ::DWORD how = 0;
    std::wstring className = Name(cls);
    const LONG rc = RegCreateKeyExW(Real(root), Name(subKey).c_str(), reserved, cls ? className.data() : nullptr,
                                    options, access, nullptr, &opened, &how);
    *result = rc == ERROR_SUCCESS ? Model(opened) : nullptr;
    if (rc == ERROR_SUCCESS && disposition) *disposition = how;
    return rc;
}

LONG RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) {
    if (reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
    ::DWORD realType = REG_NONE;
    std::string bytes;
    const LONG rc = ReadValue(Real(key), Name(name), realType, bytes);
    if (rc != ERROR_SUCCESS) return rc;
    if (type) *type = realType;
    if (!size) return ERROR_SUCCESS;
    const auto need = static_cast<DWORD>(bytes.size());
    if (data && *size < need) {
        *size = need;
        return ERROR_MORE_DATA;
    }
    if (data && need) std::memcpy(data, bytes.data(), need); // NOLINT(bugprone-not-null-terminated-result)
    *size = need;
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
    if (reserved || (!data && size)) return ERROR_INVALID_PARAMETER;
    const std::string_view bytes(reinterpret_cast<const char*>(data), data ? size : 0);
    if (!IsText(type))
        return RegSetValueExW(Real(key), Name(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                              static_cast<::DWORD>(bytes.size()));
    std::wstring text = wnd::Wide(bytes);
    // Windows wants text values ended by a zero, counted in the size; others'
    // readers (reg.exe among them) trip over one that has none, empty ones most.
    if (type != REG_MULTI_SZ && (text.empty() || text.back() != L'\0')) text.push_back(L'\0');
    return RegSetValueExW(Real(key), Name(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(text.data()),
                          static_cast<::DWORD>(text.size() * sizeof(wchar_t)));
}

LONG RegCloseKey(HKEY key) { return ::RegCloseKey(Real(key)); }

} // namespace win
