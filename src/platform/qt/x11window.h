#pragma once
// The few X11 window-manager conversations Qt has no API for. Each does
// nothing when the program does not run on X11.
#include <QMargins>
#include <QWidget>
#include <functional>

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

// Asks the window manager to put the client area of a managed window at
// `client`, however the window's gravity reads a position; false when it
// offers no such request.
bool MoveClientTo(QWidget* window, QPoint client);

// Runs `arrived` whenever the window manager sets the frame extents of one of
// the program's windows: some (fluxbox) do not answer the request above and
// set them only once the window is mapped. The first call sets it up.
void WatchFrameExtents(std::function<void(WId, QMargins)> arrived);

} // namespace vcl::qt
