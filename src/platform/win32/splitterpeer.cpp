// Peers of splitters: a bar that reports how far a person dragged it.
#include "platform/vcl/application.h"
#include "platform/vcl/splitter.h"
#include "platform/win32/controlpeer.h"
#include "platform/win32/metrics.h"
#include "platform/win32/windowclass.h"

#include <windows.h>

namespace vcl::win32 {

namespace {

const wchar_t kSplitterClass[] = L"KestrunTolvaneSplitter";

const wchar_t* SplitterClass() {
    // The function-local static registers the class once, on first use, before the first Create
    // needs it.
    static const ATOM atom = RegisterWindowClass(kSplitterClass, DefWindowProcW, ClassLook::FaceBackground);
    (void)atom;
    return kSplitterClass;
}

class SplitterPeer final : public ControlPeer {
public:
    SplitterPeer(TSplitter& splitter, HWND parent) : ControlPeer(splitter), splitter_(splitter) {
        Create(SplitterClass(), 0, 0, parent);
    }

    // The bar takes every press, move and release over it, its parent none.
    bool Message(UINT message, WPARAM, LPARAM lParam, LRESULT& result) override {
        result = 0;
        switch (message) {
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(Horizontal() ? 32644 : 32645))); // IDC_SIZEWE, IDC_SIZENS
            result = TRUE;
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Capturing the mouse keeps the moves and the release coming to the bar after the
            // cursor leaves it; last_ is the screen point each move is measured from.
            SetCapture(Window());
            GetCursorPos(&last_);
            dragging_ = true;
            return true;
        case WM_MOUSEMOVE:
            // Moves count only after a press has started a drag.
            if (dragging_) Application->SafeCall([this] { Moved(); });
            return true;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            // WM_CAPTURECHANGED ends the drag when something else takes the capture; the bar
            // releases the capture only on its own button release while it still holds it.
            if (message == WM_LBUTTONUP && GetCapture() == Window()) ReleaseCapture();
            dragging_ = false;
            return true;
        default:
            (void)lParam;
            return false;
        }
    }

private:
    bool Horizontal() const { return splitter_.Align() == TAlign::Left || splitter_.Align() == TAlign::Right; }

    void Moved() {
        POINT now{};
        GetCursorPos(&now);
        const bool horizontal = Horizontal();
        // When the move is less than one model unit, delta is 0 and last_ stays put, so small
        // moves add up until they reach a whole unit.
        const int delta = Units(horizontal ? now.x - last_.x : now.y - last_.y);
        if (delta == 0) return;
        // The model may move the bar less than asked (its limits); measure from where it is.
        const int before = horizontal ? splitter_.Left() : splitter_.Top();
        splitter_.Dragged(delta);
        // If the model asks to move 5 units but its limits allow 2, last_ advances only by Px(2),
        // so the cursor's remaining lead is asked for again on the next move.
        const int moved = Px((horizontal ? splitter_.Left() : splitter_.Top()) - before);
        (horizontal ? last_.x : last_.y) += moved;
    }

    TSplitter& splitter_;
    POINT last_{};
    bool dragging_ = false;
};

} // namespace

template <>
PeerPtr MakePeer(TSplitter& c, HWND parent) {
    return std::make_unique<SplitterPeer>(c, parent);
}

} // namespace vcl::win32
