#include "platform/win32/tray.h"

#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"
#include "platform/win32/pictures.h"
#include "platform/win32/wintext.h"

#include <windows.h>
// windows.h first: the others depend on what it declares.
#include <shellapi.h>

namespace vcl::win32 {

Tray::Tray(HWND window, unsigned callback) : window_(window), callback_(callback) {}

Tray::~Tray() {
    for (auto& [key, entry] : entries_) Send(NIM_DELETE, entry);
}

bool Tray::HostPresent() { return FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr; }

bool Tray::Send(unsigned long message, const Entry& entry) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window_;
    data.uID = entry.id;
    data.uFlags = NIF_MESSAGE;
    data.uCallbackMessage = callback_;
    if (const TIcon* icon = TIcon::FromHandle(entry.state.icon)) {
        data.hIcon = IconOf(*icon, GetSystemMetrics(SM_CXSMICON));
        if (data.hIcon) data.uFlags |= NIF_ICON;
    }
    if (entry.state.hasTip) {
        const std::wstring tip = Wide(entry.state.tip);
        const std::size_t length = std::min(tip.size(), std::size(data.szTip) - 1);
        std::copy_n(tip.begin(), length, data.szTip);
        data.szTip[length] = L'\0';
        data.uFlags |= NIF_TIP;
    }
    return Shell_NotifyIconW(message, &data) != FALSE;
}

bool Tray::Request(unsigned request, const win::NOTIFYICONDATAA& data) {
    TrayIconState incoming;
    ApplyRecord(data, incoming);
    const auto key = std::make_pair(incoming.window, incoming.id);
    auto it = entries_.find(key);
    switch (RequestOf(request)) {
    case TrayRequest::Add: {
        if (it != entries_.end()) return false; // already there: the platform refuses
        Entry& entry = entries_[key];
        entry.id = nextId_++;
        entry.state = incoming;
        // Kept when the shell refused it too: the icon appears once a task bar starts.
        return Send(NIM_ADD, entry);
    }
    case TrayRequest::Modify:
        if (it == entries_.end()) return false;
        ApplyRecord(data, it->second.state);
        // An icon the shell did not take at first (no task bar then) is added now.
        return Send(NIM_MODIFY, it->second) || Send(NIM_ADD, it->second);
    case TrayRequest::Delete: {
        if (it == entries_.end()) return false;
        const bool removed = Send(NIM_DELETE, it->second);
        entries_.erase(it);
        return removed;
    }
    default:
        return false;
    }
}

void Tray::Clicked(WPARAM wParam, LPARAM lParam) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [wParam](const auto& e) { return e.second.id == static_cast<UINT>(wParam); });
    if (it == entries_.end()) return;
    const TrayIconState state = it->second.state;
    if (!state.notifies) return;
    TForm* form = TForm::FromHandle(state.window);
    if (!form) return;
    // The owner gets the mouse message as the platform sends it: the icon's
    // id, and which button did what.
    const auto mouse = static_cast<rtl::LPARAM>(LOWORD(lParam));
    Application->SafeCall([&] { form->Perform(state.callback, state.id, mouse); });
}

void Tray::AddAgain() {
    for (auto& [key, entry] : entries_) Send(NIM_ADD, entry);
}

} // namespace vcl::win32
