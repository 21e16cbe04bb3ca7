/*
 * Holds the window system in use as a global pointer it does not own; GetWindowSystem throws while
 * none is set.
 */
#include "platform/vcl/windowsystem.h"

#include "platform/vcl/runtime.h"

namespace vcl {

namespace {
WindowSystem* current = nullptr;
}

WindowSystem& GetWindowSystem() {
    if (!current) throw Exception("No window system");
    return *current;
}

void SetWindowSystem(WindowSystem* windowSystem) { current = windowSystem; }

bool HasWindowSystem() { return current != nullptr; }

} // namespace vcl
