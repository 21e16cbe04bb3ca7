#pragma once
// Reads pictures kept as XPM text (a C array of strings): the rows of the
// text, and the picture they describe as a palette and one index per pixel.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// The string literals of the XPM text, in order, with C comments skipped and
// the escapes \\ and \" undone. Throws vcl::Exception on a string that does
// not end or on text with no strings at all.
std::vector<std::string> XpmRows(std::string_view text);

// A picture of at most 256 colours: its palette in the order the text lists
// the colours, as ARGB (0 for "None", fully transparent), and for each pixel,
// row by row, the index of its colour.
struct XpmPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> pixels;
};

// Decodes XPM text. Colours may be "None", #RGB, #RRGGBB or one of a few
// names whose meaning every colour database agrees on. Throws vcl::Exception,
// naming the row, on anything else: a header that is not "width height
// colours characters-per-pixel", more than 256 colours, a colour form or name
// it does not know, a pixel of no listed colour, a row of the wrong length or
// the wrong number of rows.
XpmPicture DecodeXpm(std::string_view text);

} // namespace vcl
