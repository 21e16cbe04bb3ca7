/*
 * Gives each control a child window of a system class and subclasses it, so that its peer sees the
 * window's messages before the class does, and finds the peer again through a window property.
 * Notifications a control sends to its parent (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*) reach the
 * sender's peer through RouteToPeer, which any backend window can call. The peer is tied to its
 * window from Create until Detach, and Detach runs either on WM_NCDESTROY or from the destructor.
 */
#include "platform/win32/controlpeer.h"

#include "platform/rtl/exception.h"
#include "platform/vcl/application.h"
#include "platform/win32/fonts.h"
#include "platform/win32/themedpage.h"

#include <windows.h>
// windows.h first: the others depend on what it declares.
#include <commctrl.h>

namespace vcl::win32 {

namespace {

// Marks the backend's own control windows; a property rather than the
// window's user data, which some control classes keep for themselves.
const wchar_t kPeerProperty[] = L"KestrunTolvane.Peer";
// Child window identifiers start above the dialog keys' IDOK and IDCANCEL.
int nextId = 100;

// Routing comes first because a control's window can itself be the parent of other controls. On
// WM_NCDESTROY, the window's last message, the peer unhooks itself and clears window_, so its
// later destructor does nothing.
LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* peer = reinterpret_cast<ControlPeer*>(data);
    return Guarded([&] {
        LRESULT result = 0;
        if (RouteToPeer(message, wParam, lParam, result)) return result;
        if (peer->Message(message, wParam, lParam, result)) return result;
        if (message == WM_NCDESTROY) peer->Detach();
        return DefSubclassProc(window, message, wParam, lParam);
    });
}

} // namespace

ControlPeer::~ControlPeer() { Detach(); }

// Returning on a null window makes a second Detach, such as the destructor's after WM_NCDESTROY,
// harmless.
void ControlPeer::Detach() {
    if (!window_) return;
    RemoveWindowSubclass(window_, SubclassProc, 0);
    RemovePropW(window_, kPeerProperty);
    window_ = nullptr;
}

// Each window gets the next identifier, 100, 101 and so on, for the run. A failed creation throws
// with the control's name, and the property and subclass are then never set.
HWND ControlPeer::Create(const wchar_t* windowClass, unsigned long style, unsigned long exStyle, HWND parent,
                         const std::wstring& text) {
    window_ =
        CreateWindowExW(exStyle, windowClass, text.c_str(), WS_CHILD | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)), GetModuleHandleW(nullptr), nullptr);
    if (!window_) throw Exception("Cannot create the window of " + control_.Name);
    SetPropW(window_, kPeerProperty, this);
    SetWindowSubclass(window_, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
    return window_;
}

// A null window gives null, and so does a window without the property, since GetPropW then returns
// null.
ControlPeer* ControlPeer::Of(HWND window) {
    return window ? static_cast<ControlPeer*>(GetPropW(window, kPeerProperty)) : nullptr;
}

unsigned ControlPeer::ParentColor() const {
    // Only a form has a colour of its own; pages and bars are the face colour.
    TWinControl* parent = control_.Parent();
    // Only a TForm parent gives its own colour; any other parent, or none, gets clBtnFace.
    if (auto* form = dynamic_cast<TForm*>(parent)) return form->Color();
    return clBtnFace;
}

HBRUSH ControlPeer::ParentBackground(HDC dc) {
    // Text on the parent's own background, in the control's font colour.
    SetTextColor(dc, ColorOf(control_.Font().Color));
    // On a themed page the page is painted behind the control and text is drawn transparently. A
    // null brush then keeps the parent's drawing from being covered.
    if (IsThemedPage(GetParent(window_))) {
        PaintPageBehind(window_, dc);
        SetBkMode(dc, TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    SetBkColor(dc, ColorOf(ParentColor()));
    return BrushOf(ParentColor());
}

bool ControlPeer::Message(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT && control_.Cursor() == TCursor::HandPoint) {
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649))); // IDC_HAND
        result = TRUE;
        return true;
    }
    return false;
}

bool RouteToPeer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_COMMAND:
        // For a menu or accelerator command lParam is null, so Of gives no peer and the message is
        // not answered here.
        if (ControlPeer* peer = ControlPeer::Of(reinterpret_cast<HWND>(lParam))) {
            const auto code = static_cast<unsigned>(HIWORD(wParam));
            Application->SafeCall([peer, code] { peer->Command(code); });
            result = 0;
            return true;
        }
        return false;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        ControlPeer* peer = header ? ControlPeer::Of(header->hwndFrom) : nullptr;
        if (!peer) return false;
        // handled starts false, so the message goes on to the default handling unless Notify sets
        // it.
        bool handled = false;
        Application->SafeCall([&] { result = peer->Notify(*header, handled); });
        return handled;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        if (ControlPeer* peer = ControlPeer::Of(reinterpret_cast<HWND>(lParam))) {
            HBRUSH brush = peer->Colors(reinterpret_cast<HDC>(wParam));
            // A null brush from the peer leaves the colours to the system.
            if (!brush) return false;
            result = reinterpret_cast<LRESULT>(brush);
            return true;
        }
        return false;
    default:
        return false;
    }
}

std::wstring WindowText(HWND window) {
    // One extra character holds the terminating zero. For "OK" the buffer is 3, GetWindowTextW
    // copies 2, and the string is resized to "OK"; zero or a failure gives an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

PeerPtr MakePeerOf(TControl& control, HWND parent) {
    return MakePeerByKind<PeerPtr>(control, parent, [](auto& kind, HWND p) { return MakePeer(kind, p); });
}

} // namespace vcl::win32
