// The keys a form answers as a whole, as the model's keyboard rules say:
// Tab and Shift+Tab from stop to stop, Ctrl+Tab through the pages, Alt with
// a caption's letter, Enter. The system's dialog keys see what is left (the
// arrow keys inside a group, Escape); left to them, Tab would never reach
// the tabs of a page control nor leave a page's last group, the letters of
// tabs and speed buttons would do nothing, and Enter would press only a
// default button.
#include <cctype>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/keyboard.h"
#include "platform/win32/formpeer.h"

#include <windows.h>

namespace vcl::win32 {

namespace {

bool Usable(HWND w) { return IsWindowVisible(w) && IsWindowEnabled(w); }

// The tab stops inside parent, in the order the keyboard walks them: each
// window before the windows inside it, so that the tabs of a page control
// come before its page.
void CollectStops(HWND parent, std::vector<HWND>& stops) {
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (!Usable(w) || !ControlPeer::Of(w)) continue;
        if (GetWindowLongW(w, GWL_STYLE) & WS_TABSTOP) stops.push_back(w);
        CollectStops(w, stops);
    }
}

std::vector<HWND> StopsIn(HWND parent) {
    std::vector<HWND> stops;
    CollectStops(parent, stops);
    return stops;
}

// The stop after (or before) the one that holds focus, round the ends.
HWND NextStop(HWND form, HWND focus, bool back) {
    const std::vector<HWND> stops = StopsIn(form);
    if (stops.empty()) return nullptr;
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    // The focus is at a stop, or inside one (a combo box's field); the tabs
    // hold their pages, yet a stop inside them is a stop of its own.
    auto stop = [&stops](std::ptrdiff_t i) { return stops[static_cast<std::size_t>(i)]; };
    std::ptrdiff_t at = -1;
    for (std::ptrdiff_t i = 0; i < count && at < 0; ++i)
        if (stop(i) == focus) at = i;
    // The innermost: a window comes before the windows inside it.
    for (std::ptrdiff_t i = count - 1; i >= 0 && at < 0; --i)
        if (IsChild(stop(i), focus)) at = i;
    const std::ptrdiff_t next = at < 0 ? (back ? count - 1 : 0) : (at + (back ? count - 1 : 1)) % count;
    return stop(next);
}

// What the focused window asks of the dialog keys for this message.
LRESULT DialogCode(HWND focus, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!focus) return 0;
    MSG msg{focus, message, wParam, lParam, 0, {}};
    return SendMessageW(focus, WM_GETDLGCODE, wParam, reinterpret_cast<LPARAM>(&msg));
}

bool Down(int key) { return GetKeyState(key) < 0; }

} // namespace

TControl* FormPeer::FocusedControl() const {
    for (HWND w = GetFocus(); w && w != window_; w = GetParent(w))
        if (ControlPeer* peer = ControlPeer::Of(w)) return &peer->Control();
    return nullptr;
}

void FormPeer::KeepFocusShown(const TPageControl& pages) {
    HWND focus = GetFocus();
    HWND tabs = WindowOf(pages);
    if (!tabs || (focus && IsWindowVisible(focus) && IsChild(window_, focus))) return;
    const TTabSheet* shown = pages.ActivePage();
    HWND page = shown ? WindowOf(*shown) : nullptr;
    const std::vector<HWND> stops = page ? StopsIn(page) : std::vector<HWND>{};
    SetFocus(stops.empty() ? tabs : stops.front());
}

bool FormPeer::Key(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND focus = GetFocus();
    if (focus && !IsChild(window_, focus)) focus = nullptr;
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_TAB && !Down(VK_MENU)) {
            const bool back = Down(VK_SHIFT);
            if (Down(VK_CONTROL)) {
                TPageControl* pages = PageControlAround(FocusedControl());
                if (!pages) return false;
                Application->SafeCall([pages, back] { pages->SelectNextPage(!back); });
                KeepFocusShown(*pages);
                return true;
            }
            if (DialogCode(focus, message, wParam, lParam) & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return false;
            if (HWND next = NextStop(window_, focus, back)) SetFocus(next);
            return true;
        }
        if (wParam == VK_RETURN && !Down(VK_MENU)) {
            // A memo takes Enter as a line break, an open drop-down list as the choice.
            if (DialogCode(focus, message, wParam, lParam) & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
            TControl* focused = FocusedControl();
            Application->SafeCall([this, focused] { PressEnter(form_, focused); });
            return true;
        }
        return false;
    case WM_SYSCHAR: {
        if (wParam > 0x7F) return false;
        const AcceleratorHit hit = AcceleratedControl(form_, static_cast<char>(wParam), lastAccelerated_);
        if (!hit.control) return false;
        lastAccelerated_ = hit.control;
        if (FocusedByAccelerator(*hit.control))
            if (HWND w = WindowOf(*hit.control)) SetFocus(w);
        Application->SafeCall([hit] { PressAccelerated(hit); });
        if (auto* page = dynamic_cast<TTabSheet*>(hit.control))
            if (const TPageControl* pages = page->PageControl()) KeepFocusShown(*pages);
        return true;
    }
    case WM_CHAR:
        // A letter alone is no accelerator, where the focused control does
        // not type it: without Alt it presses nothing.
        return wParam < 0x80 && std::isalnum(static_cast<int>(wParam)) &&
               !(DialogCode(focus, message, wParam, lParam) & DLGC_WANTCHARS);
    default:
        return false;
    }
}

} // namespace vcl::win32
