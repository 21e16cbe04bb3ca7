// Peers of labels, push buttons, check boxes, radio buttons and pictures.
#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"
#include "platform/win32/controlpeer.h"
#include "platform/win32/fonts.h"
#include "platform/win32/metrics.h"
#include "platform/win32/pictures.h"
#include "platform/win32/wintext.h"

#include <windows.h>

namespace vcl::win32 {

namespace {

void SetText(HWND window, const std::string& text) {
    const std::wstring wide = Wide(text);
    if (WindowText(window) != wide) SetWindowTextW(window, wide.c_str());
}

// A label: its "&" marks the accelerator, as the system's static text shows it.
class LabelPeer final : public ControlPeer {
public:
    LabelPeer(TLabel& label, HWND parent) : ControlPeer(label), label_(label) {
        const DWORD align = label.Alignment == TAlignment::RightJustify ? SS_RIGHT
                            : label.Alignment == TAlignment::Center     ? SS_CENTER
                                                                        : SS_LEFT;
        // SS_NOTIFY: the label reports double clicks.
        Create(L"STATIC", align | SS_NOTIFY, 0, parent);
    }
    void SyncState() override { SetText(Window(), label_.Caption()); }
    void Command(unsigned code) override {
        if (code == STN_DBLCLK) label_.DblClick();
    }
    // A label that sizes itself shows its whole text, in whatever font the
    // system gave for the design's: the window grows, from the edge its text
    // is aligned to, and the model keeps its size.
    void AdjustBounds(rtl::TRect& bounds) const override {
        if (!label_.AutoSize || !Window()) return;
        const std::wstring text = Wide(label_.Caption());
        HDC dc = GetDC(Window());
        HGDIOBJ was = SelectObject(dc, FontOf(label_.Font()));
        RECT r{0, 0, 0, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
        SelectObject(dc, was);
        ReleaseDC(Window(), dc);
        const int grow = std::max(0, static_cast<int>(r.right) - bounds.Width());
        if (label_.Alignment == TAlignment::RightJustify)
            bounds.Left -= grow;
        else if (label_.Alignment == TAlignment::Center)
            bounds.Left -= grow / 2;
        bounds.Right = bounds.Left + std::max(bounds.Width(), static_cast<int>(r.right));
        bounds.Bottom = bounds.Top + std::max(bounds.Height(), static_cast<int>(r.bottom));
    }
    HBRUSH Colors(HDC dc) override { return ParentBackground(dc); }

private:
    TLabel& label_;
};

class ButtonPeer final : public ControlPeer {
public:
    ButtonPeer(TButton& button, HWND parent) : ControlPeer(button), button_(button) {
        Create(L"BUTTON", WS_TABSTOP | (button.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0, parent);
    }
    void SyncState() override { SetText(Window(), button_.Caption()); }
    void Command(unsigned code) override {
        if (code == BN_CLICKED) button_.Click();
    }

private:
    TButton& button_;
};

// The model checks the box; the window only shows it.
class CheckBoxPeer final : public ControlPeer {
public:
    CheckBoxPeer(TCheckBox& check, HWND parent) : ControlPeer(check), check_(check) {
        Create(L"BUTTON", WS_TABSTOP | BS_CHECKBOX, 0, parent);
    }
    void SyncState() override {
        SetText(Window(), check_.Caption());
        const WPARAM state = check_.State() == TCheckBoxState::Checked  ? BST_CHECKED
                             : check_.State() == TCheckBoxState::Grayed ? BST_INDETERMINATE
                                                                        : BST_UNCHECKED;
        SendMessageW(Window(), BM_SETCHECK, state, 0);
    }
    void Command(unsigned code) override {
        if (code == BN_CLICKED) check_.Click();
    }
    HBRUSH Colors(HDC dc) override { return ParentBackground(dc); }

private:
    TCheckBox& check_;
};

// The model clears the siblings and keeps a checked button checked.
class RadioPeer final : public ControlPeer {
public:
    RadioPeer(TRadioButton& radio, HWND parent) : ControlPeer(radio), radio_(radio) {
        Create(L"BUTTON", WS_TABSTOP | BS_RADIOBUTTON, 0, parent);
    }
    void SyncState() override {
        SetText(Window(), radio_.Caption());
        SendMessageW(Window(), BM_SETCHECK, radio_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
        // Tab stops at a group's checked button (its first while none is),
        // so that passing through never checks another; the stop moves with
        // the check, so each button of the group looks again.
        for (HWND w = GetWindow(GetParent(Window()), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            if (auto* radio = dynamic_cast<RadioPeer*>(ControlPeer::Of(w))) radio->SyncTabStop();
    }
    void SyncTabStop() {
        const LONG style = GetWindowLongW(Window(), GWL_STYLE);
        const LONG stop = TabStop() ? style | WS_TABSTOP : style & ~WS_TABSTOP;
        if (stop != style) SetWindowLongW(Window(), GWL_STYLE, stop);
    }
    void Command(unsigned code) override {
        if (code == BN_CLICKED) radio_.Click();
    }
    HBRUSH Colors(HDC dc) override { return ParentBackground(dc); }

    // An arrow key that moves the focus onto a radio button checks it, as
    // the dialog keys do on the platform; some versions of the button leave
    // that to its owner. A button checked already fires nothing anew.
    bool Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_SETFOCUS && !radio_.Checked()) {
            for (int key : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT})
                if (GetKeyState(key) < 0) {
                    Application->SafeCall([this] { radio_.Click(); });
                    break;
                }
        }
        return ControlPeer::Message(message, wParam, lParam, result);
    }

private:
    bool TabStop() const {
        if (radio_.Checked()) return true;
        const TWinControl* parent = radio_.Parent();
        if (!parent) return true;
        const TRadioButton* first = nullptr;
        for (const TControl* c : parent->Controls())
            if (const auto* radio = dynamic_cast<const TRadioButton*>(c)) {
                if (radio->Checked()) return false;
                if (!first) first = radio;
            }
        return first == &radio_;
    }

    TRadioButton& radio_;
};

// A picture: an icon drawn with its transparency over the parent's
// background, or a bitmap with its transparent parts in the parent's colour.
class ImagePeer final : public ControlPeer {
public:
    ImagePeer(TImage& image, HWND parent) : ControlPeer(image), image_(image) {
        Create(L"STATIC", (image.Icon().Empty() ? SS_BITMAP : SS_ICON) | SS_REALSIZECONTROL, 0, parent);
    }
    ~ImagePeer() override {
        if (bitmap_) DeleteObject(bitmap_);
    }
    void SyncState() override {
        // A picture is made only once something shows it.
        if (!image_.Visible() || shown_) return;
        shown_ = true;
        const int side = Px(std::min(image_.Width(), image_.Height()));
        if (!image_.Icon().Empty()) {
            if (HICON icon = IconOf(image_.Icon(), side))
                SendMessageW(Window(), STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
        } else if (!image_.Bitmap().empty()) {
            bitmap_ = OpaqueBitmap(image_.Bitmap(), ColorOf(ParentColor()));
            if (bitmap_) SendMessageW(Window(), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap_));
        }
    }
    HBRUSH Colors(HDC dc) override { return ParentBackground(dc); }

private:
    TImage& image_;
    HBITMAP bitmap_ = nullptr;
    bool shown_ = false;
};

} // namespace

template <>
PeerPtr MakePeer(TLabel& c, HWND parent) {
    return std::make_unique<LabelPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TButton& c, HWND parent) {
    return std::make_unique<ButtonPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TCheckBox& c, HWND parent) {
    return std::make_unique<CheckBoxPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TRadioButton& c, HWND parent) {
    return std::make_unique<RadioPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TImage& c, HWND parent) {
    return std::make_unique<ImagePeer>(c, parent);
}

} // namespace vcl::win32
