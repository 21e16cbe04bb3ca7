#pragma once
// Window-system calls the handlers make directly.
#include <cstddef>

#include "platform/rtl/types.h"

namespace win {

// Nonzero when the point was filled with the cursor's screen position.
int GetCursorPos(rtl::TPoint* point);
int SetForegroundWindow(rtl::THandle window);
// Copies at most maxCount-1 bytes and always ends the copy with a zero byte.
char* lstrcpynA(char* dest, const char* src, int maxCount);
// Holds the calling thread for the given milliseconds; no message is handled meanwhile.
void Sleep(unsigned milliseconds);

} // namespace win
