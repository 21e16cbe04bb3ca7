#pragma once
// Peers: the Qt widgets that mirror a form and its controls on screen, and
// feed a person's input back into the model.
#include <QWidget>
#include <map>
#include <memory>

#include "platform/qt/controlpeer.h"
#include "platform/qt/qtformwindow.h"
#include "platform/vcl/forms.h"

namespace vcl::qt {

// Builds the peers of a form and keeps them in step with the model. It owns
// the window, and with it every widget, and the peers beside them.
class FormPeer {
public:
    explicit FormPeer(TForm& form);
    ~FormPeer();
    FormPeer(const FormPeer&) = delete;
    FormPeer& operator=(const FormPeer&) = delete;
    QWidget* Window() const { return window_.Widget(); }
    // Applies the control's current state to its widget, if it has one.
    void Sync(TControl& control);
    // Gives the keyboard focus to the widget of the form's active control.
    void FocusActiveControl();
    // Draws the window now and hands the picture to the display server.
    void RepaintNow();

private:
    void Build(TWinControl& parent, QWidget* parentWidget);

    TForm& form_;
    // The destructor deletes the window, and every widget in it, before these
    // go: a widget may still report to its peer while it is taken down.
    FormWindowPeer window_;
    std::map<TControl*, PeerPtr> peers_;
};

} // namespace vcl::qt
