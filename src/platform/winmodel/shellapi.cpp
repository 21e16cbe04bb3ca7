#include "platform/win/shellapi.h"

#include <cstdio>

#include "platform/vcl/windowsystem.h"
#include "platform/winmodel/traytable.h"

namespace win {

int Shell_NotifyIconA(unsigned request, const NOTIFYICONDATAA* data) {
    if (!data || data->cbSize != sizeof(NOTIFYICONDATAA)) return 0;
    vcl::WindowSystem& system = vcl::GetWindowSystem();
    // Without a tray host a program that lives in the tray is out of reach; say
    // why where a person starting it from a terminal sees it.
    if (request == NIM_ADD && !system.TrayHostPresent())
        std::fputs("tolvane: no notification area (system tray) found; the icon appears when one starts. "
                   "Until then the about box stays open: right-click it for the menu.\n",
                   stderr);
    const auto update = ApplyTrayRequest(system.TrayTable(), request, *data);
    return update && system.ShowTrayIcon(update->change, update->icon) ? 1 : 0;
}

bool NotificationAreaPresent() { return vcl::GetWindowSystem().TrayHostPresent(); }

} // namespace win
