/*
 * Serves a popup menu model over com.canonical.dbusmenu. Each slot first calls Sync, which
 * compares a text shape of the model with the last one. On a change, Sync renumbers the items and
 * emits LayoutUpdated with a new revision. Ids stay with item pointers through ids_ and map back
 * through items_, with 0 for the root. Properties builds an item's map without default values,
 * Layout nests those maps as deep as asked, and unknown ids get an error reply through Refuse.
 */
#include "platform/qt/dbusmenuserver.h"

#include <QByteArray>
#include <cstdint>

#include "platform/qt/qtconvert.h"
#include "platform/vcl/application.h"
#include "platform/vcl/windowsystem.h"

namespace vcl::qt {

namespace {

// Appends each item's address, caption, a state digit and its children in brackets, so any change
// in which items exist, their order, captions, states or nesting changes the string.
void Describe(const TMenuItem& parent, std::string& out) {
    for (const TMenuItem* item : parent.Items()) {
        out += std::to_string(reinterpret_cast<std::uintptr_t>(item)); // ids follow the items themselves
        out += ':';
        out += item->Caption;
        out += '\0';
        // Visible adds 1, Enabled 2 and Checked 4, so a visible, enabled, unchecked item gives
        // '3'.
        out += static_cast<char>('0' + item->Visible + 2 * item->Enabled + 4 * item->Checked);
        if (!item->Items().empty()) {
            out += '(';
            Describe(*item, out);
            out += ')';
        }
    }
}

// What an item that does not set a property has, for each property a host may
// ask for by name.
const QVariantMap& Defaults() {
    static const QVariantMap defaults = {
        {QStringLiteral("type"), QStringLiteral("standard")},
        {QStringLiteral("label"), QString()},
        {QStringLiteral("enabled"), true},
        {QStringLiteral("visible"), true},
        {QStringLiteral("icon-name"), QString()},
        {QStringLiteral("icon-data"), QByteArray()},
        {QStringLiteral("shortcut"), QVariant::fromValue(QList<QStringList>())},
        {QStringLiteral("toggle-type"), QString()},
        {QStringLiteral("toggle-state"), -1},
        {QStringLiteral("children-display"), QString()},
        {QStringLiteral("disposition"), QStringLiteral("normal")},
        {QStringLiteral("accessible-desc"), QString()},
    };
    return defaults;
}

QString UnknownId(int id) { return QStringLiteral("unknown item id %1").arg(id); }

} // namespace

// "Save && E&xit_now" becomes "Save & E_xit__now", and a '&' that ends the caption stays as it is.
QString DBusMenuLabel(const std::string& caption) {
    std::string text;
    bool marked = false;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] == '&') {
                text += '&';
                continue;
            }
            if (!marked) text += '_'; // only the first marks the accelerator
            marked = true;
        }
        text += caption[i];
        if (caption[i] == '_') text += '_';
    }
    return ToQ(text);
}

DBusMenuServer::DBusMenuServer() { RegisterDBusMenuTypes(); }

// Returns false without renumbering when the same model, null included, has the same shape; the
// first call is always a change because synced_ starts false. The old map is swapped out so that
// Number can give kept items their former ids. New items take ids from nextId_, which only grows,
// so a removed item's id is never given to another item.
bool DBusMenuServer::Sync(TPopupMenu* model) {
    std::string shape;
    if (model) Describe(model->Items(), shape);
    if (synced_ && model == model_ && shape == shape_) return false;
    model_ = model;
    shape_ = std::move(shape);
    synced_ = true;
    std::map<const TMenuItem*, int> old;
    old.swap(ids_);
    items_.clear();
    if (model_) Number(model_->Items(), old);
    emit LayoutUpdated(++revision_, 0);
    return true;
}

// Numbers depth first, each parent before its children: a new menu of File (holding Open) then
// Exit numbers File 1, Open 2, Exit 3.
void DBusMenuServer::Number(const TMenuItem& parent, std::map<const TMenuItem*, int>& old) {
    for (TMenuItem* item : parent.Items()) {
        auto kept = old.find(item);
        const int id = kept != old.end() ? kept->second : nextId_++;
        ids_[item] = id;
        items_[id] = item;
        Number(*item, old);
    }
}

TMenuItem* DBusMenuServer::Find(int id) {
    if (id == 0) return &Root();
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second;
}

// Only values that differ from Defaults go in. Empty names returns them all; otherwise only the
// asked names that are present are returned, so a name at its default is left out for the host to
// assume.
QVariantMap DBusMenuServer::Properties(const TMenuItem& item, const QStringList& names) {
    QVariantMap all;
    const bool root = &item == &Root();
    if (root) {
        all.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else if (item.IsSeparator()) {
        all.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        all.insert(QStringLiteral("label"), DBusMenuLabel(item.Caption));
        if (!item.Items().empty()) all.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
        if (item.Checked) {
            all.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
            all.insert(QStringLiteral("toggle-state"), 1);
        }
    }
    // Defaults (shown, enabled) go unsaid, as hosts expect.
    if (!root && !item.Enabled) all.insert(QStringLiteral("enabled"), false);
    if (!root && !item.Visible) all.insert(QStringLiteral("visible"), false);
    if (names.isEmpty()) return all;
    QVariantMap asked;
    for (const QString& name : names)
        if (all.contains(name)) asked.insert(name, all.value(name));
    return asked;
}

DBusMenuLayoutItem DBusMenuServer::Layout(TMenuItem& item, int depth, const QStringList& names) {
    DBusMenuLayoutItem node;
    // at() needs the item to be numbered, which holds because Sync has just numbered the whole
    // model.
    node.id = &item == &Root() ? 0 : ids_.at(&item);
    node.properties = Properties(item, names);
    if (depth == 0) return node;
    // A negative depth means no limit and stays -1 further down; depth 1 gives the item with its
    // children but not their children.
    for (TMenuItem* child : item.Items()) node.children.append(Layout(*child, depth < 0 ? -1 : depth - 1, names));
    return node;
}

// Outside a D-Bus call nothing is sent, and the caller gets only the slot's return value.
void DBusMenuServer::Refuse(const QString& message) {
    if (calledFromDBus()) sendErrorReply(QDBusError::InvalidArgs, message);
}

uint DBusMenuServer::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                               DBusMenuLayoutItem& layout) {
    // Synced first so that the ids and the returned revision match the model as it is now.
    Sync(model_);
    TMenuItem* parent = Find(parentId);
    if (!parent) {
        Refuse(UnknownId(parentId));
        return revision_;
    }
    layout = Layout(*parent, recursionDepth, propertyNames);
    return revision_;
}

DBusMenuItemList DBusMenuServer::GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames) {
    Sync(model_);
    DBusMenuItemList found;
    if (ids.isEmpty()) { // every item
        for (const auto& [id, item] : items_) found.append({id, Properties(*item, propertyNames)});
        return found;
    }
    for (int id : ids)
        if (const TMenuItem* item = Find(id)) found.append({id, Properties(*item, propertyNames)});
    // Ids gone since the host's last layout are left out; a call naming none that exists is an error.
    if (found.isEmpty()) Refuse(UnknownId(ids.first()));
    return found;
}

QDBusVariant DBusMenuServer::GetProperty(int id, const QString& name) {
    Sync(model_);
    const TMenuItem* item = Find(id);
    if (!item) {
        Refuse(UnknownId(id));
        return QDBusVariant(QVariant(0)); // not sent: QtDBus cannot put an empty variant in a reply
    }
    const QVariantMap properties = Properties(*item, {});
    if (properties.contains(name)) return QDBusVariant(properties.value(name));
    // A known name that the item leaves at its default, such as enabled on an enabled item, is
    // answered from Defaults.
    if (Defaults().contains(name)) return QDBusVariant(Defaults().value(name));
    Refuse(QStringLiteral("unknown property %1").arg(name));
    return QDBusVariant(QVariant(0));
}

void DBusMenuServer::Run(TMenuItem& item, const QString& eventId) {
    // Opening and closing need nothing; a click runs the item from the message
    // loop, as one chosen in a popped-up menu does. The item itself refuses
    // when it, or a submenu it is in, is hidden or disabled.
    if (eventId != QLatin1String("clicked") || &item == &Root()) return;
    TMenuItem* chosen = &item;
    // Posting lets the reply go out before the click runs; the click then runs through
    // Application's SafeCall.
    GetWindowSystem().PostMessage([chosen] { Application->SafeCall([chosen] { chosen->Click(); }); });
}

void DBusMenuServer::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
    Sync(model_);
    TMenuItem* item = Find(id);
    if (!item) return Refuse(UnknownId(id));
    Run(*item, eventId);
}

// Unknown ids are returned rather than run, and an error reply comes only when every id is
// unknown, so a host's other events still run.
QList<int> DBusMenuServer::EventGroup(const DBusMenuEventList& events) {
    Sync(model_);
    QList<int> idErrors;
    for (const DBusMenuEvent& event : events) {
        if (TMenuItem* item = Find(event.id))
            Run(*item, event.eventId);
        else
            idErrors.append(event.id);
    }
    if (!events.isEmpty() && idErrors.size() == events.size()) Refuse(UnknownId(idErrors.first()));
    return idErrors;
}

bool DBusMenuServer::AboutToShow(int id) {
    // The host asks before it shows the menu: the chance to catch up with the model.
    const bool changed = Sync(model_);
    if (!Find(id)) Refuse(UnknownId(id));
    return changed;
}

// Ids [1, 99] with 99 unknown and a changed model give updatesNeeded [1] and idErrors [99]; with
// no change, updatesNeeded stays empty.
QList<int> DBusMenuServer::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    const bool changed = Sync(model_);
    QList<int> updatesNeeded;
    for (int id : ids) {
        if (!Find(id))
            idErrors.append(id);
        else if (changed)
            updatesNeeded.append(id);
    }
    if (!ids.isEmpty() && idErrors.size() == ids.size()) Refuse(UnknownId(idErrors.first()));
    return updatesNeeded;
}

} // namespace vcl::qt
