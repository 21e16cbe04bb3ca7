#include "platform/qt/qtbackend.h"

#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTranslator>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/linux/endsignals.h"
#include "platform/linux/wmhints.h"
#include "platform/qt/inputblocker.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/qtdisplayguard.h"
#include "platform/qt/qtpeers.h"
#include "platform/qt/traymenu.h"
#include "platform/qt/traymenuexport.h"
#include "platform/qt/x11window.h"
#include "platform/vcl/application.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/menus.h"

namespace vcl::qt {

namespace {

using qt::FromQ;
using qt::ToQ;

// The program's icon in every size it is drawn in (resources/icons holds the
// same pictures for the desktop's icon theme, where TOLVANE_APP_ID names it).
// Form1's picture holds it too, which the tray shows.
const std::vector<std::string> kProgramIcon = {"tolvane16.xpm", "tolvane-22.png", "tolvane-24.png",
                                               "tolvane32.xpm", "tolvane-48.png", "tolvane-64.png"};

QIcon ToQIcon(const TIcon& icon) {
    return qt::ToQIcon(icon, icon.Resources() == kProgramIcon ? TOLVANE_APP_ID : nullptr);
}

// Qt's own texts (the open dialog's buttons and labels, an edit box's context
// menu) in the person's language, from the translations Qt ships where they
// are installed (Debian: qt6-translations-l10n). The program's own texts are
// its own. Qt's texts are English to begin with, so English needs none: the
// language is read from the environment as Qt reads it (LANGUAGE's list
// first, then the message locale), which costs nothing at start-up.
bool QtTextsAreInTheirLanguage() {
    std::string language;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            language = value;
            break;
        }
    }
    return language.empty() || language == "C" || language == "POSIX" || language.rfind("C.", 0) == 0 ||
           language.rfind("en", 0) == 0;
}

void LoadQtTranslations(QApplication& app) {
    if (QtTextsAreInTheirLanguage()) return;
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// Runs onReadable from the message loop whenever the descriptor has input.
void WatchDescriptor(int fd, std::function<void()> onReadable) {
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [onReadable = std::move(onReadable)] { Application->SafeCall(onReadable); });
}

class QtBackend final : public WindowSystem {
public:
    QtBackend(int& argc, char** argv) : app_(argc, argv) {
        // Windows are hidden, not closed; the program ends only through the model.
        QApplication::setQuitOnLastWindowClosed(false);
        LoadQtTranslations(app_);
        QApplication::setWindowIcon(ToQIcon(TIcon(kProgramIcon)));
        app_.installEventFilter(&trayMouse_);
        app_.installEventFilter(&blocker_);
        trayMouse_.backend = this;
        SetWindowSystem(this);
        if (int fd = lnx::CatchEndingSignals(); fd >= 0)
            WatchDescriptor(fd, [] {
                if (lnx::TakeEndingSignals()) EndAsExit();
            });
    }

    // A signal asked the program to end: as "E&xit" ends it, from whatever
    // loop runs now. An open menu is closed first, since its own loop would
    // otherwise wait for the person.
    static void EndAsExit() {
        for (int open = 0; open < 8; ++open) // a menu and its submenus
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        Application->Terminate();
    }

    ~QtBackend() override {
        for (auto& [key, entry] : tray_) delete entry.icon;
        peers_.clear();
        SetWindowSystem(nullptr);
    }

    void ControlChanged(TControl& control) override {
        TForm* form = control.ParentForm();
        if (!form) return;
        auto it = peers_.find(form);
        if (it != peers_.end()) it->second->Sync(control);
    }

    void FormShow(TForm& form) override {
        qt::FormPeer& peer = PeerFor(form);
        QWidget* w = peer.Window();
        const lnx::MotifHints hints = lnx::MotifHintsFor(form);
        if (!form.ShownBefore()) {
            qt::SetMotifHints(w, hints);
            const bool centred =
                form.Position() == TPosition::ScreenCenter || form.Position() == TPosition::DesktopCenter;
            if (centred || form.Position() == TPosition::Designed) {
                // Positions are the frame's: ask the window manager how large
                // its frame will be before the window appears, and place the
                // client area inside it. One that does not say yet places it
                // again once it sets the extents on the shown window.
                const QMargins frame = qt::RequestFrameExtents(w);
                if (frame.isNull()) {
                    qt::WatchFrameExtents([this](WId id, QMargins margins) { FrameArrived(id, margins); });
                    unframed_[w->winId()] = {&form, QPoint(form.Left(), form.Top())};
                }
                const QPoint outer = FramePlace(form, frame, QPoint(form.Left(), form.Top()), ScreenRect());
                w->setGeometry(QRect(outer + QPoint(frame.left(), frame.top()), w->size()));
            }
            form.MarkShown();
        }
        // Showing a window brings it back from the iconified state as well.
        if (w->windowState() & Qt::WindowMinimized) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        // A window manager gives a newly shown window the focus. Asking for it
        // here as well would, where no window manager runs, leave the focus on
        // a window that the hide timer unmaps, and the next popup menu would
        // close as soon as it opened.
        w->show();
        w->raise();
        peer.FocusActiveControl();
    }

    // Where a form's frame goes: `outer`, or the screen's centre for a
    // centred form. The model holds it, so that later showings keep it there.
    static QPoint FramePlace(TForm& form, QMargins frame, QPoint outer, TRect screen) {
        if (form.Position() == TPosition::ScreenCenter || form.Position() == TPosition::DesktopCenter) {
            const int width = form.ClientWidth() + frame.left() + frame.right();
            const int height = form.ClientHeight() + frame.top() + frame.bottom();
            outer = {screen.Left + (screen.Width() - width) / 2, screen.Top + (screen.Height() - height) / 2};
        }
        form.SetBounds(outer.x(), outer.y(), form.Width(), form.Height());
        return outer;
    }

    // A window manager that set the frame only after the window appeared: the
    // window was placed as if it had none, so it is placed once more, where
    // it was meant to be, the first time the frame is known: by asking the
    // window manager for the client area's place, or else by Qt's move, which
    // places the frame.
    void FrameArrived(WId id, QMargins frame) {
        auto it = unframed_.find(id);
        if (it == unframed_.end()) return;
        auto [form, meant] = it->second;
        unframed_.erase(it);
        auto peer = peers_.find(form);
        if (peer == peers_.end()) return;
        QWidget* w = peer->second->Window();
        Application->SafeCall([&] {
            const QPoint outer = FramePlace(*form, frame, meant, ScreenRect());
            if (!qt::MoveClientTo(w, outer + QPoint(frame.left(), frame.top()))) w->move(outer);
        });
    }

    void RepaintNow(TControl& control) override {
        TForm* form = control.ParentForm();
        auto it = form ? peers_.find(form) : peers_.end();
        if (it != peers_.end() && it->second->Window()->isVisible()) it->second->RepaintNow();
    }

    void FormHide(TForm& form) override {
        auto it = peers_.find(&form);
        if (it != peers_.end()) it->second->Window()->hide();
    }

    void FormBringToFront(TForm& form) override {
        auto it = peers_.find(&form);
        if (it == peers_.end()) return;
        it->second->Window()->raise();
        it->second->Window()->activateWindow();
    }

    void FormDestroyed(TForm& form) override {
        auto it = peers_.find(&form);
        if (it == peers_.end()) return;
        blocker_.Forget(it->second->Window());
        unframed_.erase(it->second->Window()->internalWinId());
        peers_.erase(it);
    }

    void FormInputChanged(TForm& form) override {
        auto it = peers_.find(&form);
        if (it == peers_.end()) return;
        if (form.TakesInput())
            blocker_.Unblock(it->second->Window());
        else
            blocker_.Block(it->second->Window());
    }

    void RunMainLoop() override {
        QEventLoop loop;
        loops_.push_back(&loop);
        while (!Application->Terminated()) loop.exec();
        loops_.pop_back();
    }

    void RunModalLoop(TForm& form) override {
        QEventLoop loop;
        loops_.push_back(&loop);
        while (form.ModalResult() == mrNone && !Application->Terminated()) loop.exec();
        loops_.pop_back();
    }

    void WakeLoops() override {
        // Each loop checks its own condition again and goes on when it still holds.
        for (QEventLoop* loop : loops_) loop->quit();
    }

    void PostMessage(std::function<void()> message) override {
        QMetaObject::invokeMethod(&app_, std::move(message), Qt::QueuedConnection);
    }

    void TimerChanged(TTimer& timer) override {
        QTimer*& q = timers_[&timer];
        if (!q) {
            q = new QTimer(&app_);
            QObject::connect(q, &QTimer::timeout, q, [&timer] { Application->SafeCall([&timer] { timer.Tick(); }); });
        }
        if (timer.Running())
            q->start(static_cast<int>(timer.EffectiveInterval()));
        else
            q->stop();
    }

    void TimerDestroyed(TTimer& timer) override {
        auto it = timers_.find(&timer);
        if (it == timers_.end()) return;
        delete it->second;
        timers_.erase(it);
    }

    void ShowErrorBox(const std::string& caption, const std::string& text) override {
        QMessageBox box(QMessageBox::Critical, ToQ(caption), ToQ(text), QMessageBox::Ok);
        // Qt's message boxes block the whole application, the tray icon's
        // widget included; ours, like the dialogs, only disables the windows.
        box.setWindowModality(Qt::NonModal);
        QEventLoop loop;
        QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
        box.show();
        loops_.push_back(&loop);
        while (box.isVisible() && !Application->Terminated()) loop.exec();
        loops_.pop_back();
    }

    bool ShowTrayIcon(TrayChange change, const TrayIcon& icon) override {
        const TrayKey key{icon.window, icon.id};
        auto it = tray_.find(key);
        switch (change) {
        case TrayChange::Add: {
            // A StatusNotifierItem host shows the item's title: the application's, not the binary's name.
            if (!Application->Title.empty()) QCoreApplication::setApplicationName(ToQ(Application->Title));
            TrayEntry& entry = tray_[key];
            entry.icon = new QSystemTrayIcon(&app_);
            QObject::connect(entry.icon, &QSystemTrayIcon::activated, entry.icon,
                             [this, key](QSystemTrayIcon::ActivationReason reason) { TrayActivated(key, reason); });
            Show(entry, icon);
            return true;
        }
        case TrayChange::Modify:
            if (it == tray_.end()) return false;
            Show(it->second, icon);
            return true;
        case TrayChange::Delete:
            if (it == tray_.end()) return false;
            it->second.icon->hide();
            delete it->second.icon;
            tray_.erase(it); // the exported menu goes with it
            // Let the tray host see the icon go now; input waits, since the
            // program may be ending and a queued click must not reach it here.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        }
        return false;
    }

    bool CursorPos(TPoint& point) override {
        // Wayland does not tell a program where the pointer is.
        if (QGuiApplication::platformName().startsWith("wayland")) return false;
        QPoint p = QCursor::pos();
        point = {p.x(), p.y()};
        return true;
    }

    // The platform needs this so that its popup menus close when the person
    // clicks elsewhere; Qt's menus grab the mouse themselves. Activating a
    // window here, a hidden one above all, would take the focus from the menu
    // about to open and close it again, so the window is only raised.
    void SetForeground(TForm& form) override {
        auto it = peers_.find(&form);
        if (it != peers_.end() && it->second->Window()->isVisible()) it->second->Window()->raise();
    }

    TMenuItem* TrackPopup(TPopupMenu& menu, int x, int y) override {
        QMenu qmenu;
        std::map<QAction*, TMenuItem*> actions;
        qt::FillMenu(qmenu, menu.Items(), actions);
        QAction* chosen = qmenu.exec(QPoint(x, y));
        auto it = actions.find(chosen);
        return it == actions.end() ? nullptr : it->second;
    }

    bool TrayHostPresent() override { return QSystemTrayIcon::isSystemTrayAvailable(); }

    TRect ScreenRect() override {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return {0, 0, 640, 480};
        QRect r = screen->geometry();
        return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }

    // Qt follows _NET_WORKAREA, which the window manager keeps from the panels' struts.
    TRect WorkAreaRect() override {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return ScreenRect();
        QRect r = screen->availableGeometry();
        return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }

    std::optional<std::string> ExecuteOpenDialog(const TOpenDialog& dialog) override {
        std::unique_ptr<QFileDialog> box = qt::MakeOpenDialog(dialog);
        // Modal to the program's windows only, as the error box is: the tray stays live.
        QEventLoop loop;
        QObject::connect(box.get(), &QFileDialog::finished, &loop, &QEventLoop::quit);
        box->show();
        loops_.push_back(&loop);
        while (box->isVisible() && !Application->Terminated()) loop.exec();
        loops_.pop_back();
        QStringList files = box->selectedFiles();
        if (box->result() != QDialog::Accepted || files.isEmpty()) return std::nullopt;
        return FromQ(files.first());
    }

private:
    // What shows one icon of the table.
    struct TrayEntry {
        QSystemTrayIcon* icon = nullptr;
        // The owner's context menu, exported for hosts that draw the menu themselves.
        std::unique_ptr<qt::TrayMenuExport> menu;
    };

    // A modal window takes input away from the program's other windows (see
    // InputBlocker); they keep their looks.
    qt::FormPeer& PeerFor(TForm& form) {
        auto& peer = peers_[&form];
        if (!peer) peer = std::make_unique<qt::FormPeer>(form);
        return *peer;
    }

    void Show(TrayEntry& entry, const TrayIcon& icon) {
        ExportMenu(entry, icon.window);
        if (icon.hasTip) entry.icon->setToolTip(ToQ(icon.tip));
        // An icon without a picture cannot be shown; it appears with the first picture.
        if (const TIcon* picture = TIcon::FromHandle(icon.icon)) {
            entry.icon->setIcon(ToQIcon(*picture));
            entry.icon->show();
        }
        if (entry.menu) entry.menu->Serve();
    }

    // The menu a right click on the icon brings up is the owner window's
    // context menu. XEmbed trays report the click and the program pops the
    // menu up itself; StatusNotifierItem hosts read the menu over D-Bus and
    // draw it (TrayMenuExport), so it is exported only to them.
    void ExportMenu(TrayEntry& entry, THandle window) {
        if (!StatusNotifierWatcherRuns()) return;
        TForm* owner = TForm::FromHandle(window);
        TPopupMenu* popup = owner ? owner->PopupMenu() : nullptr;
        if (!popup && !entry.menu) return;
        if (!entry.menu) entry.menu = std::make_unique<qt::TrayMenuExport>();
        entry.menu->Sync(popup);
        if (entry.icon->contextMenu() != entry.menu->Placeholder())
            entry.icon->setContextMenu(entry.menu->Placeholder());
    }

    // Qt hands its tray icons to a StatusNotifierItem host only when a watcher
    // runs on the session bus as the first icon appears, and decides that once;
    // otherwise they go to an XEmbed tray, which never asks for the exported
    // menu. The same check, made once, spares building the menu for nothing.
    static bool StatusNotifierWatcherRuns() {
        static const bool runs = [] {
            QDBusConnection bus = QDBusConnection::sessionBus();
            QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
            return names && names->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value();
        }();
        return runs;
    }

    // StatusNotifierItem hosts report clicks only as Qt's activations; they
    // arrive as the button releases they stand for.
    void TrayActivated(TrayKey key, QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
        case QSystemTrayIcon::Trigger:
            PostTrayMessage(key, {WM_LBUTTONUP});
            break;
        case QSystemTrayIcon::DoubleClick:
            PostTrayMessage(key, {WM_LBUTTONDBLCLK, WM_LBUTTONUP});
            break;
        case QSystemTrayIcon::Context:
            // A host that has the exported menu shows it; a second menu would fight it.
            if (!HasExportedMenu(key)) PostTrayMessage(key, {WM_RBUTTONUP});
            break;
        case QSystemTrayIcon::MiddleClick:
            PostTrayMessage(key, {WM_MBUTTONUP});
            break;
        default:
            break;
        }
    }

    bool HasExportedMenu(TrayKey key) {
        auto it = tray_.find(key);
        return it != tray_.end() && it->second.menu && !it->second.menu->IsEmpty();
    }

    void PostTrayMessage(TrayKey key, const std::vector<LPARAM>& messages) {
        auto it = TrayTable().find(key);
        if (it == TrayTable().end()) return;
        const TrayIcon icon = it->second;
        for (LPARAM m : messages)
            PostMessage([icon, m] {
                TForm* form = TForm::FromHandle(icon.window);
                if (form && icon.notifies) Application->SafeCall([&] { form->Perform(icon.callback, icon.id, m); });
            });
    }

    // XEmbed trays (trayer, XFCE, LXDE, MATE) show the icon in a widget of Qt's
    // own, which reports presses and drops a right double click. A menu opened
    // on the press would take the release as a click of its own; so the
    // widget's mouse events are taken here, as the platform the design targets
    // sends them: each release, and a double click's second press as well.
    struct TrayMouseFilter : QObject {
        QtBackend* backend = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto t = event->type();
            if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
                return false;
            if (!watched->isWidgetType() || qstrcmp(watched->metaObject()->className(), "QSystemTrayIconSys") != 0)
                return false;
            Qt::MouseButton b = static_cast<QMouseEvent*>(event)->button();
            LPARAM message = 0;
            if (t == QEvent::MouseButtonRelease)
                message = b == Qt::LeftButton ? WM_LBUTTONUP : b == Qt::RightButton ? WM_RBUTTONUP : WM_MBUTTONUP;
            else if (t == QEvent::MouseButtonDblClick)
                message = b == Qt::LeftButton ? WM_LBUTTONDBLCLK : b == Qt::RightButton ? WM_RBUTTONDBLCLK : 0;
            if (message) backend->PostTrayMessage(backend->TrayKeyOf(static_cast<QWidget*>(watched)), {message});
            return true; // Qt's own handling would report the press a second time
        }
    };

    // The icon a tray widget shows: the one with its tip, or the only one.
    TrayKey TrayKeyOf(QWidget* widget) {
        for (auto& [key, entry] : tray_)
            if (entry.icon->toolTip() == widget->toolTip()) return key;
        return tray_.size() == 1 ? tray_.begin()->first : TrayKey{};
    }

    QApplication app_;
    TrayMouseFilter trayMouse_;
    qt::InputBlocker blocker_;
    std::map<TForm*, std::unique_ptr<qt::FormPeer>> peers_;
    std::map<TTimer*, QTimer*> timers_;
    std::map<TrayKey, TrayEntry> tray_; // what shows each icon of TrayTable()
    std::vector<QEventLoop*> loops_;
    // Shown before the window manager said how large its frame is: where each was meant to go.
    std::map<WId, std::pair<TForm*, QPoint>> unframed_;
};

} // namespace

std::unique_ptr<WindowSystem> CreateQtBackend(int& argc, char** argv) {
    qt::DisplayGuard guard; // no display: one line and exit 1, not an abort
    return std::make_unique<QtBackend>(argc, argv);
}

std::function<void(int, std::function<void()>)> QtDescriptorWatcher() { return WatchDescriptor; }

} // namespace vcl::qt
