#pragma once
// Text at the boundary: the model's strings are UTF-8, the system's wide
// calls take UTF-16. Each text is converted once, where it crosses.
#include <string>
#include <string_view>

#include "platform/windows/wtext.h"

namespace vcl::win32 {

// One conversion for the whole program: the Windows layer's.
using wnd::Utf8;
using wnd::Wide;

// Where the model counts bytes of UTF-8 and a control counts UTF-16 units.
int WideOffset(const std::string& utf8, int bytes);
int ByteOffset(const std::wstring& wide, int units);

// Line ends as an edit control shows them ("\r\n") and as the model keeps them ("\n").
std::wstring WithCrLf(std::wstring_view text);
std::wstring WithoutCr(std::wstring_view text);

} // namespace vcl::win32
