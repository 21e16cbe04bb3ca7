#pragma once
// The model speaks the run-time library's names as its own, as every unit of
// the class library does: vcl::TPoint, vcl::Exception and vcl::ParamStr are
// the run-time library's.
#include "platform/rtl/exception.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/types.h"

namespace vcl {
using namespace rtl;
}
