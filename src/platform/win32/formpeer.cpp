#include "platform/win32/formpeer.h"

#include <algorithm>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/win32/fonts.h"
#include "platform/win32/metrics.h"
#include "platform/win32/pictures.h"
#include "platform/win32/windowclass.h"
#include "platform/win32/wintext.h"

#include <windows.h>
// windows.h first: the others depend on what it declares.
#include <commctrl.h>

namespace vcl::win32 {

namespace {

const wchar_t kFormClass[] = L"KestrunTolvaneForm";

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* peer = reinterpret_cast<FormPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!peer) return DefWindowProcW(window, message, wParam, lParam);
    return Guarded([&] { return peer->Message(window, message, wParam, lParam); });
}

ATOM FormClass() {
    static const ATOM atom = RegisterWindowClass(kFormClass, FormProc, ClassLook::ArrowCursor);
    return atom;
}

struct Styles {
    DWORD style;
    DWORD ex;
};

// The frame as the form's border style and border icons say.
Styles StylesFor(const TForm& form) {
    Styles s{WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    const TFormBorderStyle border = form.BorderStyle();
    switch (border) {
    case TFormBorderStyle::None:
        s.style |= WS_POPUP;
        return s;
    case TFormBorderStyle::Single:
        s.style |= WS_OVERLAPPED | WS_CAPTION;
        break;
    case TFormBorderStyle::Sizeable:
        s.style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME;
        break;
    case TFormBorderStyle::Dialog:
        s.style |= WS_POPUP | WS_CAPTION;
        s.ex |= WS_EX_DLGMODALFRAME;
        break;
    case TFormBorderStyle::ToolWindow:
        s.style |= WS_POPUP | WS_CAPTION;
        s.ex |= WS_EX_TOOLWINDOW;
        break;
    case TFormBorderStyle::SizeToolWin:
        s.style |= WS_POPUP | WS_CAPTION | WS_THICKFRAME;
        s.ex |= WS_EX_TOOLWINDOW;
        break;
    }
    if (form.HasBorderIcon(TBorderIcon::SystemMenu)) {
        s.style |= WS_SYSMENU;
        const bool dialog = border == TFormBorderStyle::Dialog;
        if (!dialog && form.HasBorderIcon(TBorderIcon::Minimize)) s.style |= WS_MINIMIZEBOX;
        if (!dialog && form.HasBorderIcon(TBorderIcon::Maximize)) s.style |= WS_MAXIMIZEBOX;
    }
    return s;
}

TShiftState ShiftOf(WPARAM keys) {
    TShiftState s = 0;
    if (keys & MK_SHIFT) s |= ssShift;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    if (keys & MK_CONTROL) s |= ssCtrl;
    if (keys & MK_LBUTTON) s |= ssLeft;
    if (keys & MK_RBUTTON) s |= ssRight;
    if (keys & MK_MBUTTON) s |= ssMiddle;
    return s;
}

// The order the children are made in, which is the order the keyboard's Tab
// walks them: controls that take the focus by their tab order, then the
// others as the description lists them. The pages of a page control keep
// the order of their tabs.
std::vector<TControl*> CreationOrder(const TWinControl& parent) {
    std::vector<TControl*> order = parent.Controls();
    if (dynamic_cast<const TPageControl*>(&parent)) return order;
    std::stable_sort(order.begin(), order.end(), [](const TControl* a, const TControl* b) {
        auto rank = [](const TControl* c) {
            return dynamic_cast<const TWinControl*>(c) && c->TabOrder() >= 0 ? c->TabOrder() : 1 << 30;
        };
        return rank(a) < rank(b);
    });
    return order;
}

} // namespace

FormPeer::FormPeer(TForm& form, HWND owner) : form_(form) {
    const Styles s = StylesFor(form);
    title_ = Wide(form.Caption());
    window_ = CreateWindowExW(s.ex, MAKEINTATOM(FormClass()), title_.c_str(), s.style, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), this);
    if (!window_) throw Exception("Cannot create the window of " + form.Name);
    if (form.BorderStyle() != TFormBorderStyle::Dialog) {
        SendMessageW(window_, WM_SETICON, ICON_SMALL,
                     reinterpret_cast<LPARAM>(ProgramIcon(GetSystemMetrics(SM_CXSMICON))));
        SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon(GetSystemMetrics(SM_CXICON))));
    }
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0,
                            0, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(form.Font())), FALSE);
    Build(form, window_);
    SyncForm();
}

FormPeer::~FormPeer() {
    // The peers stop listening first: taking the windows down sends
    // notifications (focus lost, selection gone) that are no person's input.
    for (auto& [control, peer] : peers_) peer->Detach();
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

FormPeer* FormPeer::Of(HWND window) {
    if (!window || GetClassLongPtrW(window, GCW_ATOM) != FormClass()) return nullptr;
    return reinterpret_cast<FormPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HWND FormPeer::WindowOf(const TControl& control) const {
    if (&control == &form_) return window_;
    auto it = peers_.find(const_cast<TControl*>(&control));
    return it == peers_.end() ? nullptr : it->second->Window();
}

void FormPeer::Build(TWinControl& parent, HWND parentWindow) {
    for (TControl* control : CreationOrder(parent)) {
        PeerPtr peer = MakePeerOf(*control, parentWindow);
        if (!peer) continue;
        ControlPeer& made = *peer;
        peers_[control] = std::move(peer);
        Sync(*control);
        if (auto* win = dynamic_cast<TWinControl*>(control)) Build(*win, made.ChildParent());
    }
    MarkGroups(parentWindow);
}

void FormPeer::MarkGroups(HWND parentWindow) {
    // The dialog keys' groups: the arrow keys move among radio buttons that
    // stand together, Tab from group to group.
    bool previousRadio = false;
    for (HWND w = GetWindow(parentWindow, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        ControlPeer* peer = ControlPeer::Of(w);
        const bool radio = peer && dynamic_cast<TRadioButton*>(&peer->Control());
        const LONG style = GetWindowLongW(w, GWL_STYLE);
        SetWindowLongW(w, GWL_STYLE, radio && previousRadio ? style & ~WS_GROUP : style | WS_GROUP);
        previousRadio = radio;
    }
}

void FormPeer::Sync(TControl& control) {
    if (&control == &form_) {
        SyncForm();
        return;
    }
    auto it = peers_.find(&control);
    if (it == peers_.end()) return;
    SyncShared(*it->second);
    // Which page shows is the page control's state.
    if (auto* pages = dynamic_cast<TPageControl*>(&control))
        for (TTabSheet* page : pages->Pages()) Sync(*page);
}

void FormPeer::SyncShared(ControlPeer& peer) {
    TControl& control = peer.Control();
    HWND w = peer.Window();
    if (!w) return;
    rtl::TRect r{Px(control.Left()), Px(control.Top()), Px(control.Left() + control.Width()),
                 Px(control.Top() + control.Height())};
    peer.AdjustBounds(r);
    const rtl::TRect& was = peer.placed;
    if (r.Left != was.Left || r.Top != was.Top || r.Right != was.Right || r.Bottom != was.Bottom) {
        peer.placed = r;
        SetWindowPos(w, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    HFONT font = FontOf(control.Font());
    if (font != peer.font) {
        peer.font = font;
        SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    if (!IsWindowEnabled(w) != !control.Enabled()) EnableWindow(w, control.Enabled());
    std::wstring tip = control.ShowHint() ? Wide(control.ShortHint()) : std::wstring();
    if (tip != peer.tip && tips_) {
        const UINT request = peer.tip.empty() ? TTM_ADDTOOLW : tip.empty() ? TTM_DELTOOLW : TTM_UPDATETIPTEXTW;
        // The pointer rests on whatever window is under it: a combo box's
        // field is a window of its own inside the box, and shows the tip too.
        for (HWND part = w; part; part = part == w ? GetWindow(w, GW_CHILD) : GetWindow(part, GW_HWNDNEXT)) {
            if (part != w && ControlPeer::Of(part)) continue; // a control of its own, with its own tip
            TTTOOLINFOW info{};
            info.cbSize = TTTOOLINFOW_V2_SIZE;
            info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            info.hwnd = GetParent(part);
            info.uId = reinterpret_cast<UINT_PTR>(part);
            info.lpszText = tip.data();
            SendMessageW(tips_, request, 0, reinterpret_cast<LPARAM>(&info));
        }
        peer.tip = std::move(tip);
    }
    peer.SyncState();
    const bool shown = peer.Shown();
    if (((GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE) != 0) != shown) ShowWindow(w, shown ? SW_SHOWNA : SW_HIDE);
}

rtl::TPoint FormPeer::OuterSize() const {
    RECT r{0, 0, Px(form_.ClientWidth()), Px(form_.ClientHeight())};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(window_, GWL_EXSTYLE)));
    return {r.right - r.left, r.bottom - r.top};
}

void FormPeer::SyncForm() {
    std::wstring title = Wide(form_.Caption());
    if (title != title_) {
        title_ = std::move(title);
        SetWindowTextW(window_, title_.c_str());
    }
    const rtl::TPoint size = OuterSize();
    if (size.x != sized_.x || size.y != sized_.y) {
        sized_ = size;
        SetWindowPos(window_, nullptr, 0, 0, size.x, size.y, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Where the window first appears is the backend's choice; after that the model moves it.
    if (form_.ShownBefore()) {
        const rtl::TPoint p{Px(form_.Left()), Px(form_.Top())};
        if (p.x != placed_.x || p.y != placed_.y) {
            placed_ = p;
            SetWindowPos(window_, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    InvalidateRect(window_, nullptr, TRUE);
}

void FormPeer::Show() {
    if (!form_.ShownBefore()) {
        const bool centred =
            form_.Position() == TPosition::ScreenCenter || form_.Position() == TPosition::DesktopCenter;
        if (centred || form_.Position() == TPosition::Designed) {
            // Positions are the frame's, in the model's units.
            const rtl::TPoint size = OuterSize();
            rtl::TPoint p{Px(form_.Left()), Px(form_.Top())};
            if (centred) {
                const rtl::TRect screen = ScreenUnits();
                p = {Px(screen.Left) + (Px(screen.Width()) - size.x) / 2,
                     Px(screen.Top) + (Px(screen.Height()) - size.y) / 2};
            }
            placed_ = p;
            SetWindowPos(window_, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            // The model holds where the window is, so that later showings keep it there.
            form_.SetBounds(Units(p.x), Units(p.y), form_.Width(), form_.Height());
        }
        form_.MarkShown();
    }
    // Showing a window brings it back from the iconified state as well.
    ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window_);
    FocusActiveControl();
}

void FormPeer::FocusActiveControl() {
    TWinControl* active = form_.ActiveControl();
    // A radio group is entered at its checked button, its one tab stop:
    // focusing another of the group would leave Tab nowhere to go on from.
    if (auto* radio = dynamic_cast<TRadioButton*>(active); radio && !radio->Checked() && radio->Parent())
        for (TControl* c : radio->Parent()->Controls())
            if (auto* other = dynamic_cast<TRadioButton*>(c); other && other->Checked() && other->Visible())
                active = other;
    auto it = peers_.find(active);
    if (it != peers_.end() && it->second->Window()) SetFocus(it->second->Window());
}

void FormPeer::Moved() {
    // Only where the window really is counts, frame included.
    if (!IsWindowVisible(window_) || IsIconic(window_)) return;
    RECT r{};
    GetWindowRect(window_, &r);
    placed_ = {r.left, r.top};
    const int x = Units(r.left), y = Units(r.top);
    if (x != form_.Left() || y != form_.Top())
        Application->SafeCall([this, x, y] { form_.SetBounds(x, y, form_.Width(), form_.Height()); });
}

void FormPeer::Mouse(UINT message, WPARAM wParam, LPARAM lParam) {
    const int x = Units(static_cast<short>(LOWORD(lParam)));
    const int y = Units(static_cast<short>(HIWORD(lParam)));
    const TShiftState shift = ShiftOf(wParam);
    TMouseButton button = TMouseButton::Left;
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) button = TMouseButton::Right;
    if (message == WM_MBUTTONDOWN || message == WM_MBUTTONUP) button = TMouseButton::Middle;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // A drag that leaves the window still reports to it, until the release.
        SetCapture(window_);
        Application->SafeCall([&] { form_.MouseDown(button, shift, x, y); });
        break;
    case WM_MOUSEMOVE:
        Application->SafeCall([&] { form_.MouseMove(shift, x, y); });
        break;
    default:
        if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && GetCapture() == window_) ReleaseCapture();
        Application->SafeCall([&] { form_.MouseUp(button, shift, x, y); });
        break;
    }
}

LRESULT FormPeer::Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window_) window_ = window; // still being created
    LRESULT result = 0;
    if (RouteToPeer(message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_COMMAND:
        // Enter in the window that the focused control does not take: the
        // dialog keys send it as IDOK.
        if (LOWORD(wParam) == IDOK && lParam == 0) Application->SafeCall([this] { form_.PressDefaultButton(); });
        return 0;
    case WM_ERASEBKGND: {
        RECT r{};
        GetClientRect(window_, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, BrushOf(form_.Color()));
        return 1;
    }
    case WM_CLOSE:
        // The model decides: a window without a close box cannot be closed
        // this way, and closing only hides it (or ends the program for the
        // main window).
        if (form_.HasBorderIcon(TBorderIcon::SystemMenu)) Application->SafeCall([this] { form_.Close(); });
        return 0;
    case WM_NEXTDLGCTL: {
        // The dialog keys move the focus through this; a dialog's own
        // window procedure would, and the form's is no dialog's.
        HWND next =
            LOWORD(lParam) ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(window_, GetFocus(), wParam != 0);
        if (next) SetFocus(next);
        return 0;
    }
    case WM_SHOWWINDOW:
        if (wParam) activatePending_ = true;
        break;
    case WM_ACTIVATE:
        // A form is activated when it is shown. Getting the focus back from
        // a dialog it opened, or from another program, is no activation of its own.
        if (LOWORD(wParam) != WA_INACTIVE && activatePending_) {
            activatePending_ = false;
            Application->SafeCall([this] { form_.Activate(); });
        }
        // The window keeps the focus it had when it lost the activation, as
        // a dialog does, else its active control's: the system would leave
        // the focus on the frame, where no key reaches a control.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(window_, focus)) lastFocus_ = focus;
        } else if (!HIWORD(wParam)) {
            if (lastFocus_ && IsChild(window_, lastFocus_) && IsWindowVisible(lastFocus_) &&
                IsWindowEnabled(lastFocus_))
                SetFocus(lastFocus_);
            else
                FocusActiveControl();
            return 0;
        }
        break;
    case WM_MOVE:
        Moved();
        break;
    case WM_CONTEXTMENU: {
        POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (lParam == -1) { // from the keyboard: at the window's corner
            p = {0, 0};
            ClientToScreen(window_, &p);
        }
        Application->SafeCall([this, p] { form_.ContextPopup(Units(p.x), Units(p.y)); });
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
        Mouse(message, wParam, lParam);
        if (message == WM_RBUTTONUP) break; // the system goes on to send WM_CONTEXTMENU
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

} // namespace vcl::win32
