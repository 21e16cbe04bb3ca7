#include "platform/win/shellapi.h"

#include <cstdio>

#include "platform/vcl/windowsystem.h"

namespace win {

int Shell_NotifyIconA(unsigned request, const NOTIFYICONDATAA* data) {
    if (!data || data->cbSize != sizeof(NOTIFYICONDATAA)) return 0;
    // Without a tray host a program that lives in the tray is out of reach; say
    // why where a person starting it from a terminal sees it.
    if (request == NIM_ADD && !vcl::GetWindowSystem().TrayHostPresent())
        std::fputs("tolvane: no notification area (system tray) found; the icon appears when one starts. "
                   "Until then the about box stays open: right-click it for the menu.\n",
                   stderr);
    return vcl::GetWindowSystem().NotifyIcon(request, *data) ? 1 : 0;
}

bool NotificationAreaPresent() { return vcl::GetWindowSystem().TrayHostPresent(); }

} // namespace win
