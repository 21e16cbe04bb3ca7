#include "platform/qt/qtpeers.h"

#include "platform/qt/qtconvert.h"

namespace vcl::qt {

FormPeer::FormPeer(TForm& form) : form_(form), window_(form) {
    window_.Widget()->setObjectName(ToQ(form.Name));
    Build(form, window_.Widget());
    window_.SyncState();
}

// The widgets go with their window, before the peers that watch them.
FormPeer::~FormPeer() { delete window_.Widget(); }

PeerPtr MakePeerOf(TControl& control, QWidget* parent) {
    return MakePeerByKind<PeerPtr>(control, parent, [](auto& kind, QWidget* p) { return MakePeer(kind, p); });
}

void FormPeer::Build(TWinControl& parent, QWidget* parentWidget) {
    for (TControl* control : parent.Controls()) {
        PeerPtr peer = MakePeerOf(*control, parentWidget);
        if (!peer) continue;
        QWidget* w = peer->Widget();
        w->setObjectName(ToQ(control->Name));
        peers_[control] = std::move(peer);
        Sync(*control);
        if (auto* win = dynamic_cast<TWinControl*>(control)) Build(*win, w);
    }
}

void FormPeer::FocusActiveControl() {
    auto it = peers_.find(form_.ActiveControl());
    if (it == peers_.end()) return;
    QWidget* w = it->second->Widget();
    if (w->focusPolicy() != Qt::NoFocus) w->setFocus(Qt::OtherFocusReason);
}

void FormPeer::RepaintNow() {
    // Paints and flushes the backing store to the display server at once;
    // nothing from the event queue is handled, so input waits for the loop.
    Window()->repaint();
}

// What a screen reader says for a control: its caption, as others read it on
// screen; without one (a box, a picture, a button with a glyph only) its
// tool-tip; without that its component's name, which every control also
// carries as its description, so that a tool finds any control by that name.
static void SyncAccessibleText(const TControl& control, QWidget& w) {
    QString name;
    if (control.Caption().empty()) {
        const std::string hint = control.ShowHint() ? control.ShortHint() : std::string();
        name = ToQ(hint.empty() ? control.Name : hint);
    }
    if (w.accessibleName() != name) w.setAccessibleName(name);
    if (w.accessibleDescription().isEmpty()) w.setAccessibleDescription(ToQ(control.Name));
}

void FormPeer::Sync(TControl& control) {
    if (&control == &form_) {
        window_.SyncState();
        return;
    }
    auto it = peers_.find(&control);
    if (it == peers_.end()) return;
    ControlPeer& peer = *it->second;
    QWidget* w = peer.Widget();
    const bool placed = peer.PlacedByParent();
    if (!placed) w->setGeometry(control.Left(), control.Top(), control.Width(), control.Height());
    w->setFont(ToQFont(control.Font()));
    w->setEnabled(control.Enabled());
    w->setToolTip(control.ShowHint() ? ToQ(control.ShortHint()) : QString());
    if (control.Cursor() == TCursor::HandPoint) w->setCursor(Qt::PointingHandCursor);
    SyncAccessibleText(control, *w);
    peer.SyncState();
    if (!placed) w->setVisible(control.Visible());
}

} // namespace vcl::qt
