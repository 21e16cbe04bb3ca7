/*
 * Keeps a block count per window: only the first block disables the window, and only the last
 * unblock enables it again.
 */
#include "platform/win32/windowblocker.h"

#include <windows.h>

namespace vcl::win32 {

void WindowBlocker::Block(HWND window) {
    if (blocks_[window]++ == 0) EnableWindow(window, FALSE);
}

void WindowBlocker::Unblock(HWND window) {
    auto it = blocks_.find(window);
    if (it == blocks_.end()) return;
    if (--it->second > 0) return;
    blocks_.erase(it);
    EnableWindow(window, TRUE);
}

} // namespace vcl::win32
