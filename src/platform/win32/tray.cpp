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

Tray::Tray(HWND window, unsigned callback, const TrayIcons& icons)
    : window_(window), callback_(callback), icons_(icons) {}

Tray::~Tray() {
    for (auto& [key, shellId] : shellIds_) Send(NIM_DELETE, shellId, TrayIcon{});
}

bool Tray::HostPresent() { return FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr; }

bool Tray::Send(unsigned long message, unsigned shellId, const TrayIcon& icon) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window_;
    data.uID = shellId;
    data.uFlags = NIF_MESSAGE;
    data.uCallbackMessage = callback_;
    if (const TIcon* picture = TIcon::FromHandle(icon.icon)) {
        data.hIcon = IconOf(*picture, GetSystemMetrics(SM_CXSMICON));
        if (data.hIcon) data.uFlags |= NIF_ICON;
    }
    if (icon.hasTip) {
        const std::wstring tip = Wide(icon.tip);
        const std::size_t length = std::min(tip.size(), std::size(data.szTip) - 1);
        std::copy_n(tip.begin(), length, data.szTip);
        data.szTip[length] = L'\0';
        data.uFlags |= NIF_TIP;
    }
    return Shell_NotifyIconW(message, &data) != FALSE;
}

bool Tray::Show(TrayChange change, const TrayIcon& icon) {
    const TrayKey key{icon.window, icon.id};
    auto it = shellIds_.find(key);
    switch (change) {
    case TrayChange::Add:
        it = shellIds_.insert_or_assign(key, nextId_++).first;
        // Kept when the shell refused it too: the icon appears once a task bar starts.
        return Send(NIM_ADD, it->second, icon);
    case TrayChange::Modify:
        if (it == shellIds_.end()) return false;
        // An icon the shell did not take at first (no task bar then) is added now.
        return Send(NIM_MODIFY, it->second, icon) || Send(NIM_ADD, it->second, icon);
    case TrayChange::Delete: {
        if (it == shellIds_.end()) return false;
        const bool removed = Send(NIM_DELETE, it->second, icon);
        shellIds_.erase(it);
        return removed;
    }
    }
    return false;
}

void Tray::Clicked(WPARAM wParam, LPARAM lParam) {
    auto shown = std::find_if(shellIds_.begin(), shellIds_.end(),
                              [wParam](const auto& entry) { return entry.second == static_cast<UINT>(wParam); });
    if (shown == shellIds_.end()) return;
    auto it = icons_.find(shown->first);
    if (it == icons_.end()) return;
    const TrayIcon icon = it->second;
    if (!icon.notifies) return;
    TForm* form = TForm::FromHandle(icon.window);
    if (!form) return;
    // The owner gets the mouse message as the platform sends it: the icon's
    // id, and which button did what.
    const auto mouse = static_cast<rtl::LPARAM>(LOWORD(lParam));
    Application->SafeCall([&] { form->Perform(icon.callback, icon.id, mouse); });
}

void Tray::AddAgain() {
    for (auto& [key, shellId] : shellIds_)
        if (auto it = icons_.find(key); it != icons_.end()) Send(NIM_ADD, shellId, it->second);
}

} // namespace vcl::win32
