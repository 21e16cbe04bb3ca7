#include "platform/qt/controlpeer.h"

#include <QEvent>
#include <QObject>

namespace vcl::qt {

namespace {

// Input that Qt keeps from a disabled widget's handlers.
bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    default:
        return false;
    }
}

// The one Qt class the peers need: an event filter that hands a widget's
// events to its peer. A child of the widget, it goes when the widget goes.
class EventRelay final : public QObject {
public:
    EventRelay(QWidget* widget, ControlPeer& peer) : QObject(widget), peer_(peer) { widget->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        // A filter sees what a disabled widget is sent; its handlers would not.
        if (IsInput(event->type()) && !peer_.Widget()->isEnabled()) return false;
        return peer_.Event(*event);
    }

private:
    ControlPeer& peer_;
};

} // namespace

bool ControlPeer::Event(QEvent&) { return false; }

void ControlPeer::WatchEvents() { new EventRelay(widget_, *this); }

} // namespace vcl::qt
