#pragma once
// The model's coordinates are the design's pixels at 96 dots per inch; the
// program tells the system it is aware of the display's resolution, so the
// backend scales every size, place and font height once, where it crosses.
#include "platform/rtl/types.h"

namespace vcl::win32 {

// Model units to the display's pixels, and back.
int Px(int units);
int Units(int pixels);

// The primary screen and the part of it that the task bar leaves free, in model units.
rtl::TRect ScreenUnits();
rtl::TRect WorkAreaUnits();

} // namespace vcl::win32
