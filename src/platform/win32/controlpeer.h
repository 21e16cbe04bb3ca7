#pragma once
// The peers of the controls. Each control is one of the system's own
// controls (a window of its class), with beside it a peer object that holds
// the control, applies its state to the window and reports the window's
// notifications back as input. The peer sees its window's messages first
// (the window is subclassed) and the notifications its window sends to its
// parent, whichever of the backend's windows that parent is.
//
// Each kind of control has one maker (MakePeer), found by the control's exact
// class; the form's peer owns what it returns.
#include <memory>
#include <string>

#include "platform/vcl/peermakers.h"
#include "platform/win32/handles.h"

namespace vcl::win32 {

class ControlPeer {
public:
    explicit ControlPeer(TControl& control) : control_(control) {}
    virtual ~ControlPeer();
    ControlPeer(const ControlPeer&) = delete;
    ControlPeer& operator=(const ControlPeer&) = delete;

    TControl& Control() const { return control_; }
    // The window, owned by its parent window (the form's, in the end).
    Hwnd Window() const { return window_; }
    // The window the children of the control are made in.
    virtual Hwnd ChildParent() const { return window_; }

    // Applies the control's own state (text, items, pictures) to the window,
    // beyond what every peer shares (bounds, font, enabled, tool-tip,
    // visibility). Must not report input back.
    virtual void SyncState() {}
    // Whether the window shows: the control's visibility, and for a tab
    // sheet whether it is its page control's active page as well.
    virtual bool Shown() const { return control_.Visible(); }
    // The window's place, in pixels, for the control's: a combo box's window
    // holds its drop-down list as well, a label that sizes itself its text.
    virtual void AdjustBounds(rtl::TRect& bounds) const { (void)bounds; }

    // A WM_COMMAND notification from the window (BN_CLICKED, EN_CHANGE...).
    virtual void Command(unsigned code) { (void)code; }
    // A WM_NOTIFY notification from the window; sets handled to answer it.
    virtual rtl::LRESULT Notify(const NotifyHeader& header, bool& handled) {
        (void)header;
        handled = false;
        return 0;
    }
    // WM_CTLCOLOR*: the brush the window's background is painted with, or
    // null for the system's choice.
    virtual Hbrush Colors(Hdc dc) {
        (void)dc;
        return nullptr;
    }
    // A message to the window itself, before its class sees it; true when
    // answered with result.
    virtual bool Message(unsigned message, rtl::WPARAM wParam, rtl::LPARAM lParam, rtl::LRESULT& result);

    // The peer of a window the backend made for a control; null for any other.
    static ControlPeer* Of(Hwnd window);
    // Stops taking the window's messages, before the window goes.
    virtual void Detach();

    // State the shared synchronisation keeps, to touch the window only on a change.
    Hfont font = nullptr;
    rtl::TRect placed{-1, -1, -1, -1};
    std::wstring tip;

protected:
    // Creates the control's window as a child of parent and takes its messages.
    Hwnd Create(const wchar_t* windowClass, unsigned long style, unsigned long exStyle, Hwnd parent,
                const std::wstring& text = {});
    // The colour the control's parent is painted in.
    unsigned ParentColor() const;
    // Colors for a control that shows its parent's background behind its text.
    Hbrush ParentBackground(Hdc dc);
    TControl& control_;

private:
    Hwnd window_ = nullptr;
};

using PeerPtr = std::unique_ptr<ControlPeer>;

// The answer to WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR* in any window of the
// backend: the peer of the control that sent it answers. False when the
// message is not one of those or came from no control of the backend.
bool RouteToPeer(unsigned message, rtl::WPARAM wParam, rtl::LPARAM lParam, rtl::LRESULT& result);

// The text of a window, as the model keeps it.
std::wstring WindowText(Hwnd window);

using PeerParent = Hwnd;

// The peer of a new window for a control of kind T, one definition for each
// kind beside the peer's class (see platform/vcl/peermakers.h).
VCL_DECLARE_PEER_MAKERS

// The peer for any control, by its kind; throws for a class that is not one
// of the model's kinds.
PeerPtr MakePeerOf(TControl& control, Hwnd parent);

} // namespace vcl::win32
