#pragma once
// The notification area through the shell: the model's icons, as the table
// of the window system holds them, shown as the shell's icons of one hidden
// window of the backend, which takes their clicks and hands them to the owner
// form as the message its icon names.
#include <map>

#include "platform/vcl/trayicons.h"
#include "platform/win32/handles.h"

namespace vcl::win32 {

class Tray {
public:
    // window: the backend's hidden window, which gets callback as the icons'
    // message; icons: the table whose changes the tray is given to show.
    Tray(Hwnd window, unsigned callback, const TrayIcons& icons);
    ~Tray();
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;

    // Shows a change of the table; true when the shell took it.
    bool Show(TrayChange change, const TrayIcon& icon);
    // The shell's callback message for one of the icons.
    void Clicked(rtl::WPARAM wParam, rtl::LPARAM lParam);
    // The task bar started (again): every icon is added anew.
    void AddAgain();
    // Whether a task bar with a notification area runs.
    static bool HostPresent();

private:
    bool Send(unsigned long message, unsigned shellId, const TrayIcon& icon);

    Hwnd window_;
    unsigned callback_;
    const TrayIcons& icons_;
    unsigned nextId_ = 1;
    std::map<TrayKey, unsigned> shellIds_; // each icon's id under the backend's window
};

} // namespace vcl::win32
