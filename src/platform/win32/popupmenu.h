#pragma once
// The model's popup menus as the system's.
#include "platform/vcl/menus.h"
#include "platform/win32/handles.h"

namespace vcl::win32 {

// Shows the menu at the point (in pixels) for the owner window and returns
// the chosen item, or null. The owner becomes the foreground window first and
// gets a message after the menu, as the platform needs of a menu that pops up
// from the notification area: otherwise it would not close when the person
// clicks elsewhere, and the next one could not open at once.
TMenuItem* TrackMenu(TPopupMenu& menu, Hwnd owner, rtl::TPoint at);

} // namespace vcl::win32
