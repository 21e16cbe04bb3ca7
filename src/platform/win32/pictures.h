#pragma once
// The program's pictures as the system's: icons and bitmaps made from the
// pixel data compiled into the program, each when something first shows it.
#include <string>
#include <vector>

#include "platform/vcl/buttons.h"
#include "platform/vcl/graphics.h"
#include "platform/win32/handles.h"

namespace vcl::win32 {

// An icon `size` pixels square from an icon's pictures (by their names): the
// smallest picture at least that large, scaled down when larger, else the
// largest, magnified by whole pixels. Kept for the run; null when none of the pictures exists.
Hicon IconOf(const std::vector<std::string>& pictures, int size);
Hicon IconOf(const TIcon& icon, int size);
// The program's own icon, for window captions and the task bar.
Hicon ProgramIcon(int size);

// A bitmap of the picture with its transparent parts filled with the colour,
// grown with the display's resolution by whole pixels, which the caller owns;
// null when the program has no such picture.
Hbitmap OpaqueBitmap(const std::string& picture, ColorRef background);

// The images of a button's glyph (normal, then disabled when it has one) as
// an image list, grown with the display's resolution by whole pixels; the
// caller owns it. Null when the picture is missing.
Himagelist GlyphImages(const TGlyph& glyph);
// The width and height of one image of the glyph on the display, in pixels; 0
// by 0 when it is missing.
rtl::TPoint GlyphSize(const TGlyph& glyph);

} // namespace vcl::win32
