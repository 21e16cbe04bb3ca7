#pragma once
// The model's fonts and colours as the system's: fonts made once per look and
// kept for the run, colours of the desktop's scheme read from the system.
#include "platform/vcl/graphics.h"
#include "platform/win32/handles.h"

namespace vcl::win32 {

Hfont FontOf(const TFont& font);
ColorRef ColorOf(unsigned color);
// A brush of the colour; the scheme's brushes are the system's, the others kept for the run.
Hbrush BrushOf(unsigned color);

} // namespace vcl::win32
