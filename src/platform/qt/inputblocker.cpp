/*
 * Counts blocks per top-level window. Installed as an application-wide event filter, it swallows
 * input events aimed at any widget whose window has at least one block. Unblocked windows have no
 * entry, so an empty map lets events through at once.
 */
#include "platform/qt/inputblocker.h"

#include <QEvent>
#include <QWidget>

namespace vcl::qt {

void InputBlocker::Block(QWidget* window) { ++blocks_[window]; }

void InputBlocker::Unblock(QWidget* window) {
    auto it = blocks_.find(window);
    // Unblocking an unknown window does nothing, and a window blocked twice needs two Unblock
    // calls.
    if (it != blocks_.end() && --it->second == 0) blocks_.erase(it);
}

void InputBlocker::Forget(QWidget* window) { blocks_.erase(window); }

bool InputBlocker::Blocked(const QWidget* window) const { return blocks_.count(window) > 0; }

namespace {
bool IsInput(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::Enter:
        return true;
    default:
        return false;
    }
}
} // namespace

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
    if (blocks_.empty() || !IsInput(event->type()) || !watched->isWidgetType()) return false;
    // Goes by the widget's top-level window, so every control inside a blocked window is covered
    // too.
    return Blocked(static_cast<QWidget*>(watched)->window());
}

} // namespace vcl::qt
