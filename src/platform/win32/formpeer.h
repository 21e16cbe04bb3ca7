#pragma once
// The peer of a form: a top-level window of the backend's own class, with
// the peers of its controls inside, kept in step with the model.
#include <map>

#include "platform/vcl/forms.h"
#include "platform/win32/controlpeer.h"

namespace vcl::win32 {

class FormPeer {
public:
    explicit FormPeer(TForm& form);
    ~FormPeer();
    FormPeer(const FormPeer&) = delete;
    FormPeer& operator=(const FormPeer&) = delete;

    HWND Window() const { return window_; }
    // The window of the control (the form's own for the form); null when it has none.
    HWND WindowOf(const TControl& control) const;
    // Applies the control's current state to its window, if it has one.
    void Sync(TControl& control);
    // Places the window as the design says at its first showing, shows it
    // and gives the keyboard focus to the form's active control.
    void Show();
    // The form of one of the backend's form windows; null for any other window.
    static FormPeer* Of(HWND window);

private:
    void Build(TWinControl& parent, HWND parentWindow);
    void SyncForm();
    void SyncShared(ControlPeer& peer);
    void FocusActiveControl();
    SIZE OuterSize() const;
    void Moved();
    void Mouse(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    TForm& form_;
    HWND window_ = nullptr;
    HWND tips_ = nullptr;
    std::map<TControl*, PeerPtr> peers_;
    POINT placed_{-1, -1};
    SIZE sized_{-1, -1};
    std::wstring title_;
    bool activatePending_ = false;
};

} // namespace vcl::win32
