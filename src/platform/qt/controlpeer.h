#pragma once
// The peers of the controls. Each control is drawn by one of Qt's own widget
// classes, created as it is, and has beside it a small peer object that holds
// the control, reports the widget's input to it and applies its state to the
// widget. No class of ours derives from a Qt widget: each such class brings a
// table of Qt's virtual functions that the dynamic linker resolves, one symbol
// at a time, at every start of the program, whether or not its window is ever
// shown. A widget that needs one of its events handled otherwise has them
// passed through its peer first (WatchEvents).
//
// Each kind of control has one maker (MakePeer), found by the control's exact
// class; the form's peer owns what it returns.
#include <QWidget>
#include <memory>

#include "platform/vcl/peermakers.h"

class QEvent;

namespace vcl::qt {

class ControlPeer {
public:
    explicit ControlPeer(QWidget* widget) : widget_(widget) {}
    virtual ~ControlPeer() = default;
    ControlPeer(const ControlPeer&) = delete;
    ControlPeer& operator=(const ControlPeer&) = delete;

    // The widget, owned by its parent widget (the window, in the end).
    QWidget* Widget() const { return widget_; }
    // Applies the control's own state (text, items, pictures) to the widget,
    // beyond what every peer shares (bounds, font, enabled, tool-tip, cursor,
    // visibility). Setting a widget's state from here must not report input back.
    virtual void SyncState() {}
    // A widget whose place and visibility its parent widget manages (a page
    // of a tab widget) takes neither from the model.
    virtual bool PlacedByParent() const { return false; }
    // Sees each event sent to the widget before the widget does, once
    // WatchEvents was called; true keeps the event from the widget.
    virtual bool Event(QEvent& event);

protected:
    // Passes the widget's events through Event for as long as the widget lives.
    // The peer must outlive the widget.
    void WatchEvents();

private:
    QWidget* widget_;
};

using PeerPtr = std::unique_ptr<ControlPeer>;
using PeerParent = QWidget*;

// The peer of a new widget for a control of kind T, one definition for each
// kind beside the peer's class (see platform/vcl/peermakers.h).
VCL_DECLARE_PEER_MAKERS

// The peer for any control, by its kind; throws for a class that is not one
// of the model's kinds.
PeerPtr MakePeerOf(TControl& control, QWidget* parent);

} // namespace vcl::qt
