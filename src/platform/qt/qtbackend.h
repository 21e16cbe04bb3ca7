#pragma once
// The Qt 6 backend: draws the model with Qt Widgets. This header has no Qt in
// it, so the program entry can start the backend without including Qt.
#include <functional>
#include <memory>

#include "platform/vcl/windowsystem.h"

namespace vcl::qt {

// Creates the Qt application object and the backend, and makes it current.
std::unique_ptr<WindowSystem> CreateQtBackend(int& argc, char** argv);
// Watches a descriptor from Qt's message loop, for the system services that
// are told of input by one; needs the backend created.
std::function<void(int fd, std::function<void()> onReadable)> QtDescriptorWatcher();

} // namespace vcl::qt
