// The tray menu as a StatusNotifierItem host reads it over D-Bus: every call is
// answered at once (an id the menu lacks, or arguments of the wrong types, with
// an error), the layout follows the model, and a reported click runs only an
// item that a person could choose. Calls go over a private peer-to-peer
// connection, as they come from a host over the session bus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/qt/dbusmenuserver.h"
#include "platform/vcl/application.h"
#include "platform/vcl/menus.h"

namespace {

using vcl::qt::DBusMenuEvent;
using vcl::qt::DBusMenuEventList;
using vcl::qt::DBusMenuItemList;
using vcl::qt::DBusMenuLayoutItem;

// The interface that every Call addresses on the exported /MenuBar object.
const QString kInterface = QStringLiteral("com.canonical.dbusmenu");
const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
// The tests expect a call whose arguments do not match the exported slot's signature to be refused
// as UnknownMethod, while a well-typed call naming unknown ids gets InvalidArgs.
const QString kUnknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
// Not the id of any item in the fixture's menu.
constexpr int kUnknown = 4242;
// A caller gives up after a few seconds; an answer must come well before.
constexpr qint64 kPromptMs = 1000;

// A reply together with how long it took, for the checks that answers come promptly.
struct Answer {
    QDBusMessage reply;
    qint64 ms = 0;
    // True only for an error reply carrying exactly this error name.
    bool IsError(const QString& name) const {
        return reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == name;
    }
};

// The fixture builds a popup with a visible item, a separator, a submenu with normal, hidden and
// disabled children, and a hidden submenu holding one child, and then exports it over a peer
// connection.
class ExportedMenu : public ::testing::Test {
protected:
    // The headless backend's ProcessMessages runs the message loop in which queued clicks are
    // delivered.
    vcl::headless::HeadlessBackend backend;
    vcl::TApplication application;
    vcl::TPopupMenu popup{nullptr};
    vcl::qt::DBusMenuServer menu;
    std::vector<std::string> clicks;
    // Plain pointers to items created in Add with the popup as their owner.
    vcl::TMenuItem *open, *tools, *rnd, *hidden, *off, *gone, *inner;

    QDBusServer server{QStringLiteral("unix:tmpdir=") + QDir::tempPath()};
    // Both connections start as unconnected placeholders and are replaced in SetUp.
    QDBusConnection host{QString()};
    QDBusConnection served{QString()};

    // Each item appends its own caption to clicks when its OnClick runs, so a test sees exactly
    // which item fired.
    vcl::TMenuItem* Add(vcl::TMenuItem& parent, const std::string& caption) {
        auto* item = new vcl::TMenuItem(&popup);
        item->Caption = caption;
        item->OnClick = [this, caption](vcl::TObject*) { clicks.push_back(caption); };
        parent.Add(item);
        return item;
    }

    void SetUp() override {
        open = Add(popup.Items(), "&Open");
        // A caption of "-" is the separator, which the layout reports as type "separator".
        Add(popup.Items(), "-");
        tools = Add(popup.Items(), "&Tools");
        // The doubled ampersand is a literal one, so the label becomes "R&D" with no accelerator.
        rnd = Add(*tools, "R&&D");
        hidden = Add(*tools, "&Hidden");
        hidden->Visible = false;
        off = Add(*tools, "O&ff");
        off->Enabled = false;
        gone = Add(popup.Items(), "&Gone");
        gone->Visible = false;
        inner = Add(*gone, "&Inner");
        // The server gets the popup before any host connects.
        menu.Sync(&popup);

        ASSERT_TRUE(server.isConnected()) << server.lastError().message().toStdString();
        // The menu is registered on the server side of each new connection, so /MenuBar exists
        // only on this peer link.
        QObject::connect(&server, &QDBusServer::newConnection, [this](const QDBusConnection& connection) {
            served = connection;
            served.registerObject(QStringLiteral("/MenuBar"), &menu,
                                  QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                      QDBusConnection::ExportAllProperties);
        });
        // The connection is named "host" so TearDown can close it by that name.
        host = QDBusConnection::connectToPeer(server.address(), QStringLiteral("host"));
        ASSERT_TRUE(host.isConnected()) << host.lastError().message().toStdString();
        QElapsedTimer waited;
        waited.start();
        // Pumps events for up to 5 seconds until newConnection has fired and served has been
        // replaced.
        while (!served.isConnected() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(served.isConnected());
    }

    void TearDown() override { QDBusConnection::disconnectFromPeer(QStringLiteral("host")); }

    // Sends the call asynchronously with a 3-second D-Bus timeout and stops waiting after 4
    // seconds. The elapsed time is returned, so a slow answer shows up as a failed check instead
    // of blocking the test.
    Answer Call(const QString& method, const QVariantList& args) {
        // The service name is empty because a peer-to-peer connection has no bus to route names.
        QDBusMessage call = QDBusMessage::createMethodCall(QString(), QStringLiteral("/MenuBar"), kInterface, method);
        call.setArguments(args);
        QElapsedTimer took;
        took.start();
        QDBusPendingCallWatcher watcher(host.asyncCall(call, 3 * kPromptMs));
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(4 * kPromptMs, &loop, &QEventLoop::quit);
        // exec is skipped when the reply is already in, since finished would then never fire to
        // quit the loop.
        if (!watcher.isFinished()) loop.exec();
        return {watcher.reply(), took.elapsed()};
    }

    // Gets the id a host would use by searching the layout depth-first for the first node whose
    // label equals DBusMenuLabel of the item's caption. It returns 0 when nothing matches, which
    // is the same as the root's id.
    int Id(const vcl::TMenuItem* item) {
        DBusMenuLayoutItem layout = Layout();
        std::function<int(const DBusMenuLayoutItem&)> find = [&](const DBusMenuLayoutItem& node) {
            if (node.properties.value(QStringLiteral("label")).toString().toStdString() ==
                vcl::qt::DBusMenuLabel(item->Caption).toStdString())
                return node.id;
            for (const DBusMenuLayoutItem& child : node.children)
                if (int id = find(child)) return id;
            return 0;
        };
        return find(layout);
    }

    // By default it fetches the whole tree from the root, with depth -1 meaning no depth limit.
    // The GetLayout reply carries a revision first and the layout second.
    DBusMenuLayoutItem Layout(int parent = 0, int depth = -1) {
        Answer answer = Call(QStringLiteral("GetLayout"), {parent, depth, QStringList()});
        EXPECT_EQ(answer.reply.type(), QDBusMessage::ReplyMessage) << answer.reply.errorMessage().toStdString();
        // An error reply has fewer arguments, so an empty item is returned instead of casting a
        // missing value.
        if (answer.reply.arguments().size() < 2) return {};
        return qdbus_cast<DBusMenuLayoutItem>(answer.reply.arguments().at(1));
    }

    static QVariant Events(const DBusMenuEventList& events) { return QVariant::fromValue(events); }
    // A "clicked" event with data 0 and timestamp 0.
    static DBusMenuEvent Clicked(int id) { return {id, QStringLiteral("clicked"), QDBusVariant(0), 0}; }
};

// Every method that takes ids is given only ids missing from the menu (4242, -1, -3). Each must
// reply InvalidArgs within kPromptMs and run no click.
TEST_F(ExportedMenu, EveryCallNamingOnlyUnknownIdsIsRefusedAtOnce) {
    const struct {
        const char* method;
        QVariantList args;
    } cases[] = {
        {"GetProperty", {kUnknown, QStringLiteral("label")}},
        {"GetProperty", {-1, QStringLiteral("visible")}},
        {"GetLayout", {kUnknown, -1, QStringList()}},
        {"GetGroupProperties", {QVariant::fromValue(QList<int>{kUnknown, -3}), QStringList()}},
        {"Event", {kUnknown, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u}},
        {"EventGroup", {Events({Clicked(kUnknown)})}},
        {"AboutToShow", {kUnknown}},
        {"AboutToShowGroup", {QVariant::fromValue(QList<int>{kUnknown})}},
    };
    for (const auto& c : cases) {
        const Answer answer = Call(QString::fromLatin1(c.method), c.args);
        EXPECT_TRUE(answer.IsError(kInvalidArgs)) << c.method << ": " << answer.reply.errorName().toStdString();
        EXPECT_LT(answer.ms, kPromptMs) << c.method;
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ExportedMenu, ArgumentsOfTheWrongTypesAreRefusedAtOnce) {
    const struct {
        const char* method;
        QVariantList args;
    } cases[] = {
        {"GetProperty", {QStringLiteral("1"), QStringLiteral("label")}},
        {"GetProperty", {1}},
        {"GetLayout", {0, -1}},
        {"GetLayout", {0u, -1, QStringList()}},
        {"GetGroupProperties", {0, QStringList()}},
        {"Event", {1, 2, QVariant::fromValue(QDBusVariant(0)), 0u}},
        {"Event", {1, QStringLiteral("clicked"), 0, 0u}},
        {"EventGroup", {QVariant::fromValue(QList<int>{1})}},
        {"AboutToShow", {QStringLiteral("0")}},
        {"AboutToShowGroup", {0}},
    };
    for (const auto& c : cases) {
        const Answer answer = Call(QString::fromLatin1(c.method), c.args);
        EXPECT_TRUE(answer.IsError(kUnknownMethod)) << c.method << ": " << answer.reply.errorName().toStdString();
        EXPECT_LT(answer.ms, kPromptMs) << c.method;
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ExportedMenu, AKnownItemAnswersWithItsValuesAndDefaults) {
    const struct {
        int id;
        const char* name;
        QVariant value;
    } cases[] = {
        {Id(open), "label", QStringLiteral("_Open")},
        {Id(open), "enabled", true}, // a default, left out of the layout
        {Id(open), "type", QStringLiteral("standard")},
        {Id(off), "enabled", false},
        {Id(hidden), "visible", false},
        {Id(tools), "children-display", QStringLiteral("submenu")},
        {0, "children-display", QStringLiteral("submenu")},
    };
    for (const auto& c : cases) {
        const Answer answer = Call(QStringLiteral("GetProperty"), {c.id, QString::fromLatin1(c.name)});
        ASSERT_EQ(answer.reply.type(), QDBusMessage::ReplyMessage)
            << c.name << answer.reply.errorMessage().toStdString();
        EXPECT_EQ(qdbus_cast<QDBusVariant>(answer.reply.arguments().at(0)).variant(), c.value) << c.id << c.name;
    }
    // An unknown property name on a known item is also refused as InvalidArgs.
    EXPECT_TRUE(
        Call(QStringLiteral("GetProperty"), {Id(open), QStringLiteral("no-such-property")}).IsError(kInvalidArgs));

    // Several at once: the known ones, only the properties asked for.
    const Answer group = Call(QStringLiteral("GetGroupProperties"),
                              {QVariant::fromValue(QList<int>{Id(open), kUnknown, Id(off)}), QStringList{"label"}});
    ASSERT_EQ(group.reply.type(), QDBusMessage::ReplyMessage) << group.reply.errorMessage().toStdString();
    const auto items = qdbus_cast<DBusMenuItemList>(group.reply.arguments().at(0));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].id, Id(open));
    EXPECT_EQ(items[0].properties, (QVariantMap{{"label", QStringLiteral("_Open")}}));
    EXPECT_EQ(items[1].properties, (QVariantMap{{"label", QStringLiteral("O_ff")}}));
}

TEST_F(ExportedMenu, TheLayoutFollowsTheModelAndItemsKeepTheirIds) {
    DBusMenuLayoutItem root = Layout();
    // Four children (Open, the separator, Tools and Gone), because hidden items stay in the
    // layout.
    ASSERT_EQ(root.children.size(), 4);
    EXPECT_EQ(root.children[1].properties.value("type"), QStringLiteral("separator"));
    const DBusMenuLayoutItem& sub = root.children[2];
    ASSERT_EQ(sub.children.size(), 3);
    EXPECT_EQ(sub.children[0].properties.value("label"), QStringLiteral("R&D"));
    // The hidden child is listed with visible false rather than being dropped.
    EXPECT_EQ(sub.children[1].properties.value("visible"), false);
    // Depth 0 gives the node without its children, and depth 1 from the root gives the root's
    // children without theirs.
    EXPECT_EQ(Layout(sub.id, 0).children.size(), 0); // only as deep as asked
    EXPECT_EQ(Layout(0, 1).children[2].children.size(), 0);

    uint updated = 0;
    QObject::connect(&menu, &vcl::qt::DBusMenuServer::LayoutUpdated, [&](uint revision, int) { updated = revision; });
    // With nothing changed, AboutToShow answers false and no LayoutUpdated signal fires, so
    // updated stays 0.
    const Answer same = Call(QStringLiteral("AboutToShow"), {0});
    EXPECT_FALSE(same.reply.arguments().value(0).toBool());
    EXPECT_EQ(updated, 0u);

    const int openId = Id(open), offId = Id(off);
    // The model changes after Sync. The next AboutToShow must notice this, report true and emit
    // LayoutUpdated with a nonzero revision.
    hidden->Visible = true;
    Add(*tools, "&New");
    const Answer changed = Call(QStringLiteral("AboutToShow"), {sub.id});
    EXPECT_TRUE(changed.reply.arguments().value(0).toBool());
    EXPECT_NE(updated, 0u);
    root = Layout();
    // Items that already existed keep their ids when the layout is rebuilt.
    EXPECT_EQ(root.children[0].id, openId);
    EXPECT_EQ(root.children[2].children[2].id, offId);
    ASSERT_EQ(root.children[2].children.size(), 4);
    // Once the item is visible again, "visible" is left out of its properties, as other default
    // values are.
    EXPECT_FALSE(root.children[2].children[1].properties.contains("visible"));
    // The new item's id is greater than inner's, the last item created in SetUp, so ids of items
    // that are gone are not reused here.
    EXPECT_GT(root.children[2].children[3].id, Id(inner)); // a new item, a new id
}

// In these cases only a "clicked" event on a visible, enabled item whose submenus are all visible
// runs the item.
TEST_F(ExportedMenu, AReportedClickRunsOnlyAnItemThatCanBeChosen) {
    const struct {
        vcl::TMenuItem* item;
        const char* event;
        bool runs;
    } cases[] = {
        {open, "clicked", true},    {rnd, "clicked", true},  {open, "opened", false},
        {hidden, "clicked", false}, {off, "clicked", false}, {inner, "clicked", false}, // inside a hidden submenu
    };
    for (const auto& c : cases) {
        clicks.clear();
        const Answer answer = Call(QStringLiteral("Event"), {Id(c.item), QString::fromLatin1(c.event),
                                                             QVariant::fromValue(QDBusVariant(0)), 0u});
        EXPECT_EQ(answer.reply.type(), QDBusMessage::ReplyMessage) << c.item->Caption;
        // The reply comes before the handler runs, because the click is queued and run by
        // ProcessMessages.
        EXPECT_TRUE(clicks.empty()) << "ran inside the call, not from the message loop";
        backend.ProcessMessages();
        EXPECT_EQ(clicks.size(), c.runs ? 1u : 0u) << c.item->Caption << " " << c.event;
    }
}

TEST_F(ExportedMenu, GroupCallsListTheUnknownIdsAndServeTheKnownOnes) {
    // EventGroup returns the ids it could not find and still delivers the events for the known
    // ones.
    const Answer events = Call(QStringLiteral("EventGroup"), {Events({Clicked(kUnknown), Clicked(Id(open))})});
    ASSERT_EQ(events.reply.type(), QDBusMessage::ReplyMessage) << events.reply.errorMessage().toStdString();
    EXPECT_EQ(qdbus_cast<QList<int>>(events.reply.arguments().at(0)), QList<int>{kUnknown});
    backend.ProcessMessages();
    EXPECT_EQ(clicks, std::vector<std::string>{"&Open"});

    // Showing the hidden item makes the root out of date, so AboutToShowGroup lists 0 as needing
    // an update and kUnknown among the id errors.
    hidden->Visible = true; // the hosts' copies are out of date
    const Answer shown = Call(QStringLiteral("AboutToShowGroup"), {QVariant::fromValue(QList<int>{0, kUnknown})});
    ASSERT_EQ(shown.reply.type(), QDBusMessage::ReplyMessage) << shown.reply.errorMessage().toStdString();
    EXPECT_EQ(qdbus_cast<QList<int>>(shown.reply.arguments().at(0)), QList<int>{0});
    EXPECT_EQ(qdbus_cast<QList<int>>(shown.reply.arguments().at(1)), QList<int>{kUnknown});
}

// The first single & becomes an underscore, later single ones are dropped ("&a&b" becomes "_ab"),
// "&&" becomes "&", an underscore is doubled, and a trailing & is kept.
TEST(DBusMenuLabel, MarksTheAcceleratorAsDBusMenuDoes) {
    const struct {
        const char* caption;
        const char* label;
    } cases[] = {
        {"&Open", "_Open"}, {"Se&ttings", "Se_ttings"},    {"R&&D", "R&D"},  {"R&&D &Lab", "R&D _Lab"},
        {"&a&b", "_ab"},    {"snake_case", "snake__case"}, {"end&", "end&"}, {"-", "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(vcl::qt::DBusMenuLabel(c.caption).toStdString(), c.label) << c.caption;
}

} // namespace
