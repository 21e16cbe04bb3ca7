#pragma once
// The peers of the control classes beyond labels, push buttons and check
// boxes. Each group of classes has a maker of its own; the form's peer asks the
// makers in turn and keeps the first widget one returns.
#include <QWidget>

#include "platform/vcl/controls.h"

namespace vcl::qt {

// A widget that mirrors its control's state beyond what every peer shares
// (bounds, font, enabled, tool-tip, cursor, visibility).
class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    // Applies the control's own state (text, items, pictures) to the widget.
    // Setting a widget's state from here must not report input back.
    virtual void SyncState() = 0;
    // A widget whose place and visibility its parent widget manages (a page
    // of a tab widget) takes neither from the model.
    virtual bool PlacedByParent() const { return false; }
};

// Each returns a new widget for the control, or null when the control is not
// one of its classes.
QWidget* MakeStdCtrlPeer(TControl& control, QWidget* parent);
QWidget* MakeButtonPeer(TControl& control, QWidget* parent);
QWidget* MakeComCtrlPeer(TControl& control, QWidget* parent);
QWidget* MakeTreeViewPeer(TControl& control, QWidget* parent);
QWidget* MakeRichEditPeer(TControl& control, QWidget* parent);
QWidget* MakeSplitterPeer(TControl& control, QWidget* parent);

} // namespace vcl::qt
