#include "platform/vcl/menus.h"

#include "platform/vcl/application.h"
#include "platform/vcl/windowsystem.h"

namespace vcl {

void TMenuItem::Add(TMenuItem* item) {
    items_.push_back(item);
    item->parent_ = this;
}

void TMenuItem::Click() {
    if (CanBeChosen() && OnClick) OnClick(this);
}

bool TMenuItem::CanBeChosen() const {
    for (const TMenuItem* item = this; item; item = item->parent_)
        if (!item->Visible || !item->Enabled) return false;
    return true;
}

void TMenuItem::AddChild(TComponent* child) {
    if (auto* item = dynamic_cast<TMenuItem*>(child)) Add(item);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), root_(nullptr) {}

void TPopupMenu::Popup(int x, int y) {
    // A click still queued when the program began to end opens no menu: the
    // menu's loop would hold the ending program until the person dismissed it.
    auto ending = [] { return Application && Application->Terminated(); };
    if (ending()) return;
    TMenuItem* chosen = GetWindowSystem().TrackPopup(*this, x, y);
    // The chosen command runs after the menu has closed, from the message loop,
    // so a window it opens modally runs its loop there and not inside the menu's;
    // not at all when the program began to end meanwhile.
    if (chosen)
        GetWindowSystem().PostMessage([chosen, ending] {
            if (!ending()) Application->SafeCall([chosen] { chosen->Click(); });
        });
}

void TPopupMenu::AddChild(TComponent* child) { root_.AddChild(child); }

} // namespace vcl
