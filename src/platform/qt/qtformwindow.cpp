#include "platform/qt/qtformwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "platform/linux/wmhints.h"
#include "platform/qt/qtconvert.h"
#include "platform/vcl/application.h"
#include "platform/vcl/keyboard.h"

namespace vcl::qt {

namespace {

// Window decorations as the form's border style and border icons say.
Qt::WindowFlags FlagsFor(const TForm& form) {
    Qt::WindowFlags flags = form.BorderStyle() == TFormBorderStyle::Dialog ? Qt::Dialog : Qt::Window;
    if (form.BorderStyle() == TFormBorderStyle::None) return flags | Qt::FramelessWindowHint;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form.HasBorderIcon(TBorderIcon::SystemMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        bool dialog = form.BorderStyle() == TFormBorderStyle::Dialog;
        if (!dialog && form.HasBorderIcon(TBorderIcon::Minimize)) flags |= Qt::WindowMinimizeButtonHint;
        if (!dialog && form.HasBorderIcon(TBorderIcon::Maximize)) flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

bool FixedSize(const TForm& form) {
    auto s = form.BorderStyle();
    return s != TFormBorderStyle::Sizeable && s != TFormBorderStyle::SizeToolWin;
}

TShiftState ShiftOf(const QMouseEvent& e) {
    TShiftState s = 0;
    if (e.modifiers() & Qt::ShiftModifier) s |= ssShift;
    if (e.modifiers() & Qt::AltModifier) s |= ssAlt;
    if (e.modifiers() & Qt::ControlModifier) s |= ssCtrl;
    if (e.buttons() & Qt::LeftButton) s |= ssLeft;
    if (e.buttons() & Qt::RightButton) s |= ssRight;
    if (e.buttons() & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

TMouseButton ButtonOf(const QMouseEvent& e) {
    return e.button() == Qt::RightButton    ? TMouseButton::Right
           : e.button() == Qt::MiddleButton ? TMouseButton::Middle
                                            : TMouseButton::Left;
}

} // namespace

FormWindowPeer::FormWindowPeer(TForm& form) : ControlPeer(new QWidget(nullptr, FlagsFor(form))), form_(form) {
    Widget()->setAttribute(Qt::WA_DeleteOnClose, false);
    // Moves over the window's own surface are reported without a button held.
    Widget()->setMouseTracking(static_cast<bool>(form.OnMouseMove));
    WatchEvents();
}

void FormWindowPeer::SyncState() {
    QWidget* window = Widget();
    window->setWindowTitle(ToQ(form_.Caption()));
    window->setFont(ToQFont(form_.Font()));
    if (!IsSystemColor(form_.Color())) {
        const unsigned c = form_.Color(); // 0x00BBGGRR
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
        window->setPalette(palette);
        window->setAutoFillBackground(true);
    }
    if (FixedSize(form_))
        window->setFixedSize(form_.ClientWidth(), form_.ClientHeight());
    else
        window->resize(form_.ClientWidth(), form_.ClientHeight());
    // Where the window first appears is the backend's choice; after that the model moves it.
    if (form_.ShownBefore()) PlaceAt(QPoint(form_.Left(), form_.Top()));
}

void FormWindowPeer::PlaceAt(QPoint point) {
    if (point == placed_) return;
    QWidget* window = Widget();
    if (window->isVisible()) {
        if (managerPlaces_) {
            // Asking again would only move it back: the model learns where it is.
            QTimer::singleShot(0, window, [this] { Moved(); });
            return;
        }
        asked_ = point;
        askedAt_.start();
    }
    placed_ = point;
    moving_ = true;
    window->move(point);
    moving_ = false;
}

bool FormWindowPeer::Event(QEvent& event) {
    switch (event.type()) {
    case QEvent::ContextMenu: {
        QPoint p = static_cast<QContextMenuEvent&>(event).globalPos();
        Application->SafeCall([this, p] { form_.ContextPopup(p.x(), p.y()); });
        return true;
    }
    case QEvent::Close:
        // The model decides: a window without a close box cannot be closed this way,
        // and closing only hides it (or ends the program for the main window).
        event.ignore();
        if (form_.HasBorderIcon(TBorderIcon::SystemMenu)) Application->SafeCall([this] { form_.Close(); });
        return true;
    case QEvent::ActivationChange:
        // A form is activated when it is shown. Getting the focus back from a
        // dialog it opened, or from another program, is no activation of its own.
        if (Widget()->isActiveWindow() && activatePending_) {
            activatePending_ = false;
            Application->SafeCall([this] { form_.Activate(); });
        }
        return false;
    case QEvent::Show:
        activatePending_ = true;
        // Where Qt is about to map it is asked of the window manager too.
        asked_ = Widget()->pos();
        askedAt_.start();
        return false;
    case QEvent::Hide:
        // Shown again, it is placed afresh, and the window manager asked afresh.
        managerPlaces_ = false;
        asked_.reset();
        return false;
    case QEvent::WindowStateChange:
        UndoStatesItHasNoBoxFor();
        return false;
    case QEvent::Move:
        Moved();
        return false;
    case QEvent::KeyPress:
        return KeyPressed(static_cast<QKeyEvent&>(event));
    // A double click's second press reaches the window as a press.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto& e = static_cast<QMouseEvent&>(event);
        const QPoint p = e.position().toPoint();
        Application->SafeCall([&] { form_.MouseDown(ButtonOf(e), ShiftOf(e), p.x(), p.y()); });
        return false;
    }
    case QEvent::MouseMove: {
        auto& e = static_cast<QMouseEvent&>(event);
        const QPoint p = e.position().toPoint();
        Application->SafeCall([&] { form_.MouseMove(ShiftOf(e), p.x(), p.y()); });
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto& e = static_cast<QMouseEvent&>(event);
        const QPoint p = e.position().toPoint();
        Application->SafeCall([&] { form_.MouseUp(ButtonOf(e), ShiftOf(e), p.x(), p.y()); });
        return false;
    }
    default:
        return false;
    }
}

void FormWindowPeer::UndoStatesItHasNoBoxFor() {
    // Some window managers offer every window every state, whatever its hints
    // say: openbox iconifies any, icewm's window menu makes any fullscreen. A
    // form without a minimise box has no way back from the icon, a modal one
    // would leave every other window shut off, and one of a fixed size has no
    // way back from covering the screen: each comes back at once, once the
    // window manager is done.
    QWidget* window = Widget();
    const std::uint32_t functions = lnx::MotifHintsFor(form_).functions;
    Qt::WindowStates unwanted;
    if (!(functions & lnx::MotifHints::FuncMinimize)) unwanted |= Qt::WindowMinimized;
    if (!(functions & lnx::MotifHints::FuncMaximize)) unwanted |= Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!(window->windowState() & unwanted)) return;
    QTimer::singleShot(0, window, [window, unwanted] {
        if (!window->isVisible() || !(window->windowState() & unwanted)) return;
        window->setWindowState(window->windowState() & ~unwanted);
        window->raise();
        window->activateWindow();
    });
}

void FormWindowPeer::Moved() {
    // Only where the window really is counts, frame included; before it is
    // shown Qt reports where it means to put it.
    QWidget* window = Widget();
    if (!window->isVisible()) return;
    const QPoint p = window->pos();
    if (asked_ && !moving_) {
        // What the window manager does with a request shows soon after it: a
        // frame's width off is still the place asked (the frame may become
        // known only now); far off is a refusal. Later moves are its own or
        // a person's.
        constexpr int kFrameSlack = 48;
        constexpr qint64 kAnswerMs = 1000;
        const QPoint off = p - *asked_;
        if (askedAt_.elapsed() >= kAnswerMs) {
            asked_.reset();
        } else if (std::abs(off.x()) > kFrameSlack || std::abs(off.y()) > kFrameSlack) {
            managerPlaces_ = true;
            asked_.reset();
        }
    }
    placed_ = p;
    if (p.x() != form_.Left() || p.y() != form_.Top())
        Application->SafeCall([this, p] { form_.SetBounds(p.x(), p.y(), form_.Width(), form_.Height()); });
}

TControl* FormWindowPeer::FocusedControl() const {
    // Each widget carries its component's name; a control's inner widget
    // (a combo box's field) stands for the control around it.
    for (QWidget* w = QApplication::focusWidget(); w && w != Widget(); w = w->parentWidget())
        if (auto* control = dynamic_cast<TControl*>(form_.FindComponent(FromQ(w->objectName())))) return control;
    return nullptr;
}

bool FormWindowPeer::KeyPressed(const QKeyEvent& event) {
    // Controls that have no use for Enter pass it on to their window: a
    // focused push button too, which Qt presses only with Space.
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
    bool pressed = false;
    TControl* focused = FocusedControl();
    Application->SafeCall([&] { pressed = PressEnter(form_, focused); });
    return pressed;
}

} // namespace vcl::qt
