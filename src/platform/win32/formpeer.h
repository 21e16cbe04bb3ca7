#pragma once
// The peer of a form: a top-level window of the backend's own class, with
// the peers of its controls inside, kept in step with the model.
#include <map>

#include "platform/vcl/forms.h"
#include "platform/win32/controlpeer.h"

namespace vcl::win32 {

class FormPeer {
public:
    // The window is owned by the application's window (owner), so that it
    // has no task-bar button of its own and stays above its owner.
    explicit FormPeer(TForm& form, Hwnd owner = nullptr);
    ~FormPeer();
    FormPeer(const FormPeer&) = delete;
    FormPeer& operator=(const FormPeer&) = delete;

    Hwnd Window() const { return window_; }
    // The window of the control (the form's own for the form); null when it has none.
    Hwnd WindowOf(const TControl& control) const;
    // Applies the control's current state to its window, if it has one.
    void Sync(TControl& control);
    // Places the window as the design says at its first showing, shows it
    // and gives the keyboard focus to the form's active control.
    void Show();
    // The form of one of the backend's form windows; null for any other window.
    static FormPeer* Of(Hwnd window);
    // A message to the form's window.
    rtl::LRESULT Message(Hwnd window, unsigned message, rtl::WPARAM wParam, rtl::LPARAM lParam);

private:
    void Build(TWinControl& parent, Hwnd parentWindow);
    void MarkGroups(Hwnd parentWindow);
    void SyncForm();
    void SyncShared(ControlPeer& peer);
    void FocusActiveControl();
    // The window's size, frame included, in pixels.
    rtl::TPoint OuterSize() const;
    void Moved();
    void Mouse(unsigned message, rtl::WPARAM wParam, rtl::LPARAM lParam);

    TForm& form_;
    Hwnd window_ = nullptr;
    Hwnd tips_ = nullptr;
    std::map<TControl*, PeerPtr> peers_;
    rtl::TPoint placed_{-1, -1}; // where the window's frame was put, in pixels
    rtl::TPoint sized_{-1, -1};  // the frame's width and height, in pixels
    std::wstring title_;
    bool activatePending_ = false;
};

} // namespace vcl::win32
