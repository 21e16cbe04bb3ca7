#pragma once
// Absolute window positions (the popup at the cursor, the dock bar at the top
// edge) are part of the design, and Wayland sessions forbid them. When an X
// server is reachable too (XWayland) and the person chose no platform with
// QT_QPA_PLATFORM, the program uses Qt's X11 platform.

#include <string>
#include <vector>

#include "platform/linux/names.h"

namespace lnx {

// Sets QT_QPA_PLATFORM=xcb in the environment when that rule applies.
void PreferX11OnWayland();

// One line for a person who started the program where no display is named at
// all; empty when one is named or the chosen Qt platform needs none.
std::string MissingDisplayMessage();
// One line for a start where Qt could not start its platform, from what Qt
// said on the way (its warnings, in order) and its final word: the display
// named when the X11 platform could not connect to it; otherwise the platform
// that failed and Qt's own reasons, such as a plug-in it cannot find or load
// (with the list of those it has) or a Wayland display it cannot reach.
std::string PlatformFailureMessage(const std::vector<std::string>& qtSaid, const std::string& qtFinal);

} // namespace lnx
