#pragma once
// What each tray request does to the table of icons, as Windows does it. Every
// window system shares these rules; it only shows the changes they make.
#include <optional>

#include "platform/vcl/trayicons.h"
#include "platform/win/shellapi.h"

namespace win {

// A change the table took: the icon as it now is, or for a deletion as it was.
struct TrayUpdate {
    vcl::TrayChange change;
    vcl::TrayIcon icon;
};

// NIM_ADD makes the icon of the record's window and id from the fields its
// uFlags name; NIM_MODIFY sets only the fields its flags name, the others keep
// what earlier requests set; NIM_DELETE removes the icon. An add for an icon
// that is there, a modify or delete for one that is not and any other request
// are refused: nothing changes and nothing is returned.
std::optional<TrayUpdate> ApplyTrayRequest(vcl::TrayIcons& icons, unsigned request, const NOTIFYICONDATAA& data);

} // namespace win
