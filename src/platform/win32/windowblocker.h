#pragma once
// While a modal window, the error box or the open dialog is up, the program's
// other windows take no input: they are disabled, as the platform's own modal
// boxes disable their owner. The backend's hidden window is never among
// them, so the tray icon and its menu keep answering.
#include <map>
#include <vector>

#include "platform/win32/handles.h"

namespace vcl::win32 {

class WindowBlocker {
public:
    // Blocks may nest (the open dialog over the settings dialog); a window
    // takes input again when each block on it has been lifted.
    void Block(Hwnd window);
    void Unblock(Hwnd window);
    // A window that goes away takes its blocks with it.
    void Forget(Hwnd window) { blocks_.erase(window); }

private:
    std::map<Hwnd, int> blocks_;
};

} // namespace vcl::win32
