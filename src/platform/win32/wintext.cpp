/*
 * Maps offsets between UTF-8 bytes and UTF-16 units by converting the prefix up to the offset. It
 * also converts line ends between the model's form and an edit control's.
 */
#include "platform/win32/wintext.h"

#include <algorithm>

namespace vcl::win32 {

int WideOffset(const std::string& utf8, int bytes) {
    // Offsets outside the text are clamped, so -3 counts as 0 and a past-the-end offset counts as
    // the whole string. For example, 3 bytes of "é!" give 2 units.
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
            // The '\r' of a "\r\n" pair is dropped here, and its '\n' is copied on the next pass;
            // a lone '\r' becomes '\n'.
            if (i + 1 < text.size() && text[i + 1] == L'\n') continue;
            out += L'\n';
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace vcl::win32
