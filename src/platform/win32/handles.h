#pragma once
// The system's handle types as its headers declare them, so that the
// backend's headers can name them without including those headers, whose
// macros would reach every file that includes ours. The .cpp files include
// the system's headers last, after all of ours.
#include "platform/rtl/types.h"

struct HWND__;
struct HDC__;
struct HFONT__;
struct HBRUSH__;
struct HICON__;
struct HBITMAP__;
struct _IMAGELIST; // NOLINT(bugprone-reserved-identifier): the system's own name
struct tagNMHDR;

namespace vcl::win32 {

using Hwnd = HWND__*;
using Hdc = HDC__*;
using Hfont = HFONT__*;
using Hbrush = HBRUSH__*;
using Hicon = HICON__*;
using Hbitmap = HBITMAP__*;
using Himagelist = _IMAGELIST*;
// The header of a WM_NOTIFY message.
using NotifyHeader = tagNMHDR;
// A colour as the system takes it: 0x00BBGGRR.
using ColorRef = unsigned long;

} // namespace vcl::win32
