#pragma once
// Reads the rows of a picture kept as XPM text (a C array of strings), so
// that the picture can be decoded from the rows directly.
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// The string literals of the XPM text, in order, with C comments skipped and
// the escapes \\ and \" undone. Throws vcl::Exception on a string that does
// not end or on text with no strings at all.
std::vector<std::string> XpmRows(std::string_view text);

} // namespace vcl
