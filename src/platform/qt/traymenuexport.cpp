#include "platform/qt/traymenuexport.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QtGlobal>

namespace vcl::qt {

namespace {

const QString kMenuPath = QStringLiteral("/MenuBar");

// Qt exports each tray icon on a session-bus connection of its own, named
// after the process and the icon's number among all the tray icons Qt made in
// it (including short-lived ones it makes to ask whether a tray is there). Far
// more than a program ever makes.
constexpr int kIconNumbers = 1000;

QString QtIconConnectionName(int number) {
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(QCoreApplication::applicationPid()).arg(number);
}

} // namespace

bool TrayMenuExport::Serve() {
    if (!connection_.isEmpty() && QDBusConnection(connection_).objectRegisteredAt(kMenuPath) == &server_) return true;
    // Qt registers the icon's menu object (a QPlatformMenu, whose only base is
    // QObject, so the addresses agree) at /MenuBar of the icon's connection.
    const void* qtMenu = placeholder_.platformMenu();
    if (!qtMenu) return false;
    for (int number = 1; number <= kIconNumbers; ++number) {
        QDBusConnection connection(QtIconConnectionName(number));
        if (!connection.isConnected() || static_cast<const void*>(connection.objectRegisteredAt(kMenuPath)) != qtMenu)
            continue;
        connection.unregisterObject(kMenuPath);
        if (!connection.registerObject(kMenuPath, &server_,
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                           QDBusConnection::ExportAllProperties))
            return false;
        connection_ = connection.name();
        return true;
    }
    // Qt made the icon's menu object, so it exported it somewhere we did not
    // look: hosts get Qt's empty placeholder menu.
    if (!warned_) qWarning("The tray menu is not exported: Qt's connection for the tray icon was not found");
    warned_ = true;
    return false;
}

} // namespace vcl::qt
