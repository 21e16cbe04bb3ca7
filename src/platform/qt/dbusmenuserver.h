#pragma once
// The tray icon's menu as com.canonical.dbusmenu: a StatusNotifierItem host
// (XFCE, KDE, GNOME with AppIndicator) reads the menu it draws from here and
// reports the item chosen. Any program on the session bus can call it, so
// every call is answered at once: an id the menu does not have is refused with
// an error, never left without a reply.
#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <map>
#include <string>

#include "platform/qt/dbusmenutypes.h"
#include "platform/vcl/menus.h"

namespace vcl::qt {

class DBusMenuServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ Version)
    Q_PROPERTY(QString TextDirection READ TextDirection)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QStringList IconThemePath READ IconThemePath)

public:
    DBusMenuServer();

    // Serves the model's menu from now on (none: an empty menu). Returns
    // whether the layout changed, which hosts then hear of.
    bool Sync(TPopupMenu* model);
    bool IsEmpty() const { return ids_.empty(); }

    uint Version() const { return 3; }
    QString TextDirection() const { return QStringLiteral("ltr"); }
    QString Status() const { return QStringLiteral("normal"); }
    QStringList IconThemePath() const { return {}; }

public slots:
    // QtDBus finds a slot's types by the names written here, as Qt knows them:
    // in full, and not by another name.
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   vcl::qt::DBusMenuLayoutItem& layout);
    QList<vcl::qt::DBusMenuItem> GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const QList<vcl::qt::DBusMenuEvent>& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

signals:
    void ItemsPropertiesUpdated(const QList<vcl::qt::DBusMenuItem>& updatedProps,
                                const QList<vcl::qt::DBusMenuItemKeys>& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    // The item an id stands for (the menu itself for 0), or null.
    TMenuItem* Find(int id);
    TMenuItem& Root() { return model_ ? model_->Items() : noMenu_; }
    QVariantMap Properties(const TMenuItem& item, const QStringList& names);
    DBusMenuLayoutItem Layout(TMenuItem& item, int depth, const QStringList& names);
    void Number(const TMenuItem& parent, std::map<const TMenuItem*, int>& old);
    void Run(TMenuItem& item, const QString& eventId);
    // Answers the call with an error now; the slot's own return value is then not sent.
    void Refuse(const QString& message);

    TPopupMenu* model_ = nullptr;
    TMenuItem noMenu_{nullptr}; // the root while there is no model
    bool synced_ = false;
    std::string shape_; // items, captions, states and nesting the ids were given for
    uint revision_ = 0;
    int nextId_ = 1;
    std::map<const TMenuItem*, int> ids_; // an item keeps its id while it is in the menu
    std::map<int, TMenuItem*> items_;
};

// A caption as DBusMenu shows it: "_" before the accelerator letter, "&&" as
// "&", a literal "_" doubled.
QString DBusMenuLabel(const std::string& caption);

} // namespace vcl::qt
