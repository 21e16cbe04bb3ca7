#pragma once
// The few X11 window-manager conversations Qt has no API for. Each does
// nothing when the program does not run on X11.
#include <QMargins>
#include <QWidget>

#include "platform/linux/wmhints.h"

namespace vcl::qt {

// Replaces the Motif hints Qt derived from the window flags with exactly the
// form's. Needs the native window; window managers re-read the hints when
// they change, also while the window is shown.
void SetMotifHints(QWidget* window, const lnx::MotifHints& hints);

// The frame the window manager will put around the (not yet mapped) window,
// asked for beforehand so that a window can be placed by its frame; empty when
// no window manager answers.
QMargins RequestFrameExtents(QWidget* window);

} // namespace vcl::qt
