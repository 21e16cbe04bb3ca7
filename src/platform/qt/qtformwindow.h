#pragma once
// The peer of a form: a plain top-level QWidget whose events that matter to
// the model (closing, activation, moves, mouse, Enter, the context menu) pass
// through this object first.
#include <QPoint>

#include "platform/qt/controlpeer.h"
#include "platform/vcl/forms.h"

class QKeyEvent;

namespace vcl::qt {

class FormWindowPeer final : public ControlPeer {
public:
    explicit FormWindowPeer(TForm& form);
    // Title, font, colour, size and, once shown, place.
    void SyncState() override;
    bool Event(QEvent& event) override;

private:
    // Moves the window's frame to the point unless it is there already (a
    // move the window manager made and reported).
    void PlaceAt(QPoint point);
    void Moved();
    void UndoStatesItHasNoBoxFor();
    bool KeyPressed(const QKeyEvent& event);
    // The control whose widget has the keyboard focus; null for none.
    TControl* FocusedControl() const;

    TForm& form_;
    QPoint placed_{-1, -1};
    bool activatePending_ = false;
};

} // namespace vcl::qt
