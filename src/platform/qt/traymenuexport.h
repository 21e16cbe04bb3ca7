#pragma once
// A tray host that draws the item's menu itself (StatusNotifierItem hosts on
// XFCE, KDE and GNOME) never asks the program to pop one up: it reads the menu
// the item exports over D-Bus and reports the item chosen. Qt exports a tray
// icon's context menu at /MenuBar beside the item, but its exporter leaves
// calls it cannot serve without any reply (GetProperty, for every id), so the
// callers hang until they time out. The icon therefore gets an empty menu only
// to make Qt point the item's "Menu" at /MenuBar, and the model's menu is
// served there by DBusMenuServer in place of Qt's.
#include <QMenu>
#include <QString>

#include "platform/qt/dbusmenuserver.h"
#include "platform/vcl/menus.h"

namespace vcl::qt {

class TrayMenuExport {
public:
    // What the icon is given as its context menu; it stays empty.
    QMenu* Placeholder() { return &placeholder_; }
    void Sync(TPopupMenu* model) { server_.Sync(model); }
    bool IsEmpty() const { return server_.IsEmpty(); }
    // Serves the menu at /MenuBar on the connection where Qt exported the icon
    // that has Placeholder() as its context menu, once Qt has exported it
    // there; false until then. Cheap when already served.
    bool Serve();

private:
    QMenu placeholder_;
    DBusMenuServer server_;
    QString connection_; // the name of the connection served on
    bool warned_ = false;
};

} // namespace vcl::qt
