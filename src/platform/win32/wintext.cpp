#include "platform/win32/wintext.h"

#include <algorithm>

#include <windows.h>

namespace vcl::win32 {

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
    return out;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), length, nullptr, nullptr);
    return out;
}

int WideOffset(const std::string& utf8, int bytes) {
    const auto end = static_cast<std::size_t>(std::clamp(bytes, 0, static_cast<int>(utf8.size())));
    return static_cast<int>(Wide(std::string_view(utf8).substr(0, end)).size());
}

int ByteOffset(const std::wstring& wide, int units) {
    const auto end = static_cast<std::size_t>(std::clamp(units, 0, static_cast<int>(wide.size())));
    return static_cast<int>(Utf8(std::wstring_view(wide).substr(0, end)).size());
}

std::wstring WithCrLf(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r') {
            // "\r\n" and a lone "\r" each end one line.
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            out += L"\r\n";
        } else if (c == L'\n') {
            out += L"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::wstring WithoutCr(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r') {
            if (i + 1 < text.size() && text[i + 1] == L'\n') continue;
            out += L'\n';
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace vcl::win32
