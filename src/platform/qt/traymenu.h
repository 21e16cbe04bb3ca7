#pragma once
// Qt menus built from the model's popup menus: the one that pops up at the
// cursor, and the mirror that a StatusNotifierItem exports over DBusMenu.
#include <QMenu>
#include <map>
#include <string>

#include "platform/vcl/menus.h"

namespace vcl::qt {

// A menu that pops up on screen leaves hidden items out; one exported over
// DBusMenu carries them hidden, and its texts follow DBusMenu's accelerator marks.
enum class MenuUse { Popup, Export };

// Adds the items below `parent` to `menu`, remembering which action stands for
// which item.
void FillMenu(QMenu& menu, const TMenuItem& parent, std::map<QAction*, TMenuItem*>& actions, MenuUse use);

// A tray host that draws the item's menu itself (StatusNotifierItem hosts on
// XFCE, KDE and GNOME) never asks the program to pop one up: it shows the menu
// the item exports. This keeps such a menu in step with the model's popup menu
// and runs a chosen item's OnClick from the message loop, as a popped-up menu does.
class TrayMenuMirror {
public:
    TrayMenuMirror();
    QMenu* Menu() { return &menu_; }
    // Rebuilds the Qt menu when the model's items changed since the last call.
    void Sync(const TPopupMenu* model);

private:
    QMenu menu_;
    const TPopupMenu* model_ = nullptr;
    std::string shape_; // captions, states and nesting the menu was built from
    std::map<QAction*, TMenuItem*> actions_;
};

} // namespace vcl::qt
