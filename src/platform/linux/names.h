#pragma once
// Linux implements the Win32 declarations and the services over the model's
// window system, and speaks their names (and so the run-time library's) as
// its own.
#include "platform/vcl/runtime.h"
#include "platform/win/wintypes.h"

namespace lnx {
using namespace win;
using namespace vcl;
} // namespace lnx
