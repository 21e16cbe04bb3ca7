#pragma once
// The peer of a form: a plain top-level QWidget whose events that matter to
// the model (closing, activation, moves, mouse, Enter, the context menu) pass
// through this object first.
#include <QElapsedTimer>
#include <QPoint>

#include <optional>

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
    // move the window manager made and reported), or unless the window
    // manager has shown that it places this window itself.
    void PlaceAt(QPoint point);
    void Moved();
    void UndoStatesItHasNoBoxFor();
    bool KeyPressed(const QKeyEvent& event);
    // The control whose widget has the keyboard focus; null for none.
    TControl* FocusedControl() const;

    TForm& form_;
    QPoint placed_{-1, -1};
    // A move asked of the window manager and not yet answered, and since when.
    std::optional<QPoint> asked_;
    QElapsedTimer askedAt_;
    bool moving_ = false; // inside our own move(), whose report is Qt's, not the window manager's
    // The window manager answered a move by putting the window far from where
    // it was asked (sway centres a floating window on every request): where it
    // puts the window is accepted, and it is not asked again while shown.
    bool managerPlaces_ = false;
    bool activatePending_ = false;
};

} // namespace vcl::qt
