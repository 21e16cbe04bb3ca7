/*
 * Keeps the table of tray icons, keyed by window handle and id, in step with each tray request,
 * and reports the change it made. Merge copies only the fields a record's flags name, so adds and
 * modifies share one rule.
 */
#include "platform/winmodel/traytable.h"

#include <algorithm>
#include <iterator>

namespace win {

namespace {

// The fields the record's flags name, over what the icon held.
void Merge(const NOTIFYICONDATAA& data, vcl::TrayIcon& icon) {
    if (data.uFlags & NIF_MESSAGE) {
        icon.notifies = true;
        icon.callback = data.uCallbackMessage;
    }
    if (data.uFlags & NIF_ICON) icon.icon = data.hIcon;
    if (data.uFlags & NIF_TIP) {
        icon.hasTip = true;
        // The tip ends at its first zero; a tip that fills the array without one is copied whole.
        icon.tip.assign(data.szTip, std::find(std::begin(data.szTip), std::end(data.szTip), '\0'));
    }
}

} // namespace

std::optional<TrayUpdate> ApplyTrayRequest(vcl::TrayIcons& icons, unsigned request, const NOTIFYICONDATAA& data) {
    const vcl::TrayKey key{data.hWnd, data.uID};
    auto it = icons.find(key);
    switch (request) {
    case NIM_ADD: {
        if (it != icons.end()) return std::nullopt;
        vcl::TrayIcon& icon = icons[key];
        icon.window = data.hWnd;
        icon.id = data.uID;
        Merge(data, icon);
        return TrayUpdate{vcl::TrayChange::Add, icon};
    }
    case NIM_MODIFY:
        if (it == icons.end()) return std::nullopt;
        Merge(data, it->second);
        return TrayUpdate{vcl::TrayChange::Modify, it->second};
    case NIM_DELETE: {
        if (it == icons.end()) return std::nullopt;
        // Copied before the erase, which ends the life of the entry it refers to.
        TrayUpdate update{vcl::TrayChange::Delete, it->second};
        icons.erase(it);
        return update;
    }
    default:
        return std::nullopt;
    }
}

} // namespace win
