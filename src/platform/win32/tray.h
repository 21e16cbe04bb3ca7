#pragma once
// The notification area through the shell: the model's icons, keyed by its
// window handles and ids, as the shell's icons of one hidden window of the
// backend, which takes their clicks and hands them to the owner form as the
// message its record names.
#include <map>
#include <utility>

#include "platform/win32/handles.h"
#include "platform/win32/trayrecord.h"

namespace vcl::win32 {

class Tray {
public:
    // window: the backend's hidden window, which gets callback as the icons' message.
    Tray(Hwnd window, unsigned callback);
    ~Tray();
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;

    // True when the request was accepted.
    bool Request(unsigned request, const win::NOTIFYICONDATAA& data);
    // The shell's callback message for one of the icons.
    void Clicked(rtl::WPARAM wParam, rtl::LPARAM lParam);
    // The task bar started (again): every icon is added anew.
    void AddAgain();
    // Whether a task bar with a notification area runs.
    static bool HostPresent();

private:
    struct Entry {
        unsigned id; // the shell's id, under the backend's window
        TrayIconState state;
    };
    bool Send(unsigned long message, const Entry& entry);

    Hwnd window_;
    unsigned callback_;
    unsigned nextId_ = 1;
    std::map<std::pair<std::uint32_t, std::uint32_t>, Entry> entries_;
};

} // namespace vcl::win32
