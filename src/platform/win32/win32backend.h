#pragma once
// The Win32 backend: draws the model with the system's own controls, runs its
// loops on the thread's message queue and keeps the tray icon through the
// shell. This header has no Windows header in it, so the program entry can
// start the backend without the macros windows.h brings.
#include <functional>
#include <memory>

#include "platform/vcl/windowsystem.h"

namespace vcl::win32 {

// Registers the window classes, loads the common controls and makes the
// backend the window system in use. sessionEnd runs when the session ends
// (log-off, shut-down) and must end the process before it returns: the
// system ends it soon after anyway.
std::unique_ptr<WindowSystem> CreateWin32Backend(std::function<void()> sessionEnd = {});

} // namespace vcl::win32
