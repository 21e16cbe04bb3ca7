/*
 * Converts between UTF-8 and UTF-16 with the system's code-page calls: it first asks for the
 * needed length, then fills a buffer of exactly that size.
 */
#include "platform/windows/wtext.h"

#include <limits>

#include "platform/windows/winapi.h"

namespace wnd {

std::wstring Wide(std::string_view utf8) {
    // Empty input, and input too long for the calls' int length, both give an empty result.
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
    const int length = static_cast<int>(utf8.size());
    const int need = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(need), L'\0');
    // A need of 0 means the conversion failed, and the empty string is returned.
    if (need > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), need);
    return out;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty() || wide.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
    const int length = static_cast<int>(wide.size());
    const int need = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(need), '\0');
    if (need > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, out.data(), need, nullptr, nullptr);
    return out;
}

} // namespace wnd
