#pragma once
// The icons of the notification area as the requests so far have left them.
// The table is the window system's (WindowSystem::TrayTable); only the tray
// request (win::Shell_NotifyIconA) changes it, with the platform's rules, and
// the window system shows each change it is given.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/vcl/runtime.h"

namespace vcl {

// What an icon shows and whom it tells of clicks.
struct TrayIcon {
    std::uint32_t window = 0; // the owner form's handle
    std::uint32_t id = 0;     // the owner's number for the icon
    bool notifies = false;    // sends callback to the owner when clicked
    unsigned callback = 0;
    THandle icon = 0; // the model's icon handle; 0 for none
    bool hasTip = false;
    std::string tip;

    bool operator==(const TrayIcon&) const = default;
};

// An icon is known by its owner window and its id.
using TrayKey = std::pair<std::uint32_t, std::uint32_t>;
using TrayIcons = std::map<TrayKey, TrayIcon>;

enum class TrayChange { Add, Modify, Delete };

} // namespace vcl
