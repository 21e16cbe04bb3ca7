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
    // A key from the thread's queue for this window or one inside it, before
    // the system's dialog keys see it; true when the form answered it.
    bool Key(unsigned message, rtl::WPARAM wParam, rtl::LPARAM lParam);
    // A message to the form's window.
    rtl::LRESULT Message(Hwnd window, unsigned message, rtl::WPARAM wParam, rtl::LPARAM lParam);

private:
    void Build(TWinControl& parent, Hwnd parentWindow);
    void MarkGroups(Hwnd parentWindow);
    void SyncForm();
    void SyncShared(ControlPeer& peer);
    void FocusActiveControl();
    // The control whose window holds the keyboard focus, or holds the
    // window that does (a combo box's field); null for none of the form's.
    TControl* FocusedControl() const;
    // After a page turned: the focus leaves a page no longer shown for the
    // first stop of the page shown, or the tabs themselves.
    void KeepFocusShown(const TPageControl& pages);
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
    // The control the last Alt letter reached, where a letter is shared.
    const TControl* lastAccelerated_ = nullptr;
    // The window that held the focus when the form was last deactivated.
    Hwnd lastFocus_ = nullptr;
};

} // namespace vcl::win32
