#pragma once
// The model's text is UTF-8; Windows' calls take UTF-16. These are the one
// conversion at the boundary. Bytes that are not UTF-8 become U+FFFD.
#include <string>
#include <string_view>

namespace wnd {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

} // namespace wnd
