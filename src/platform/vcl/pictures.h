#pragma once
// The program's pictures as pixel data: tools/picgen.cpp decodes every
// resources/*.xpm, and the program icon's other drawn sizes from
// resources/icons/*.png, at build time, so that the program parses no picture
// and a picture costs only the copy the window system needs when it shows.
#include <cstdint>
#include <string_view>

namespace vcl {

struct PictureData {
    const char* name; // the file it was made from, e.g. "tolvane32.xpm"
    int width;
    int height;
    int colourCount;
    const std::uint32_t* colours; // ARGB; alpha 0 where the picture is transparent
    // One colour index per pixel, row by row, each row padded to BytesPerLine()
    // (a multiple of four, as 8-bit images want their rows).
    const std::uint8_t* pixels;
    // A picture of more than 256 colours (the smoothed edges of the larger
    // program icons) has no palette: one ARGB word per pixel, row by row, and
    // colours and pixels are null.
    const std::uint32_t* argb;

    int BytesPerLine() const { return argb ? width * 4 : (width + 3) / 4 * 4; }
};

// The picture made from the named file; nullptr when the program has none.
// The build generates it beside the data.
const PictureData* FindPicture(std::string_view name);

} // namespace vcl
