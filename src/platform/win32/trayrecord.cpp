/*
 * Reads the model's notification-area requests into plain values. RequestOf maps a request code to
 * TrayRequest, and ApplyRecord copies a record's key and flagged fields into an icon's state.
 */
#include "platform/win32/trayrecord.h"

#include <cstring>

#include "platform/win/shellapi.h"

namespace vcl::win32 {

TrayRequest RequestOf(unsigned request) {
    switch (request) {
    case win::NIM_ADD:
        return TrayRequest::Add;
    case win::NIM_MODIFY:
        return TrayRequest::Modify;
    case win::NIM_DELETE:
        return TrayRequest::Delete;
    default:
        return TrayRequest::Unknown;
    }
}

void ApplyRecord(const win::NOTIFYICONDATAA& data, TrayIconState& state) {
    state.window = data.hWnd;
    state.id = data.uID;
    if (data.uFlags & win::NIF_MESSAGE) {
        state.notifies = true;
        state.callback = data.uCallbackMessage;
    }
    if (data.uFlags & win::NIF_ICON) state.icon = data.hIcon;
    if (data.uFlags & win::NIF_TIP) {
        state.hasTip = true;
        // strnlen bounds the tip to the buffer, so a tip with no terminator is cut at the buffer's
        // end.
        state.tip.assign(data.szTip, strnlen(data.szTip, sizeof data.szTip));
    }
}

} // namespace vcl::win32
