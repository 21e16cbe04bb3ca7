// Peers of push buttons with a glyph and of speed buttons.
#include "platform/vcl/application.h"
#include "platform/vcl/buttons.h"
#include "platform/win32/controlpeer.h"
#include "platform/win32/metrics.h"
#include "platform/win32/pictures.h"
#include "platform/win32/wintext.h"

#include <windows.h>
// windows.h first: the others depend on what it declares.
#include <commctrl.h>

namespace vcl::win32 {

namespace {

// A push button showing its glyph left of its caption, the glyph's second
// image while it is disabled.
class BitBtnPeer final : public ControlPeer {
public:
    BitBtnPeer(TBitBtn& button, HWND parent) : ControlPeer(button), button_(button) {
        Create(L"BUTTON", WS_TABSTOP | (button.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0, parent);
    }
    ~BitBtnPeer() override {
        if (images_) ImageList_Destroy(images_);
    }
    void SyncState() override {
        const std::wstring text = Wide(button_.Caption());
        if (WindowText(Window()) != text) SetWindowTextW(Window(), text.c_str());
        if (!images_ && !button_.Glyph().Empty()) ShowGlyph();
    }
    void Command(unsigned code) override {
        if (code == BN_CLICKED) button_.Click();
    }

private:
    void ShowGlyph() {
        HIMAGELIST glyph = GlyphImages(button_.Glyph());
        if (!glyph) return;
        // The button takes one image per state: normal, hot, pressed,
        // disabled, default, and focused on a pen's hover.
        const rtl::TPoint size = GlyphSize(button_.Glyph());
        images_ = ImageList_Create(size.x, size.y, ILC_COLOR32 | ILC_MASK, 6, 0);
        const int disabled = ImageList_GetImageCount(glyph) > 1 ? 1 : 0;
        for (int state : {0, 0, 0, disabled, 0, 0}) {
            HICON icon = ImageList_GetIcon(glyph, state, ILD_NORMAL);
            ImageList_AddIcon(images_, icon);
            DestroyIcon(icon);
        }
        ImageList_Destroy(glyph);
        BUTTON_IMAGELIST list{};
        list.himl = images_;
        list.margin = {Px(2), 0, Px(2), 0};
        list.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
        SendMessageW(Window(), BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
    }

    TBitBtn& button_;
    HIMAGELIST images_ = nullptr;
};

// A speed button is a tool bar of one button: the system draws it flat until
// the pointer is over it, with the glyph's second image while disabled, and
// it never takes the keyboard focus.
class SpeedButtonPeer final : public ControlPeer {
public:
    SpeedButtonPeer(TSpeedButton& button, HWND parent) : ControlPeer(button), button_(button) {
        const DWORD flat = button.Flat ? TBSTYLE_FLAT : 0;
        Create(TOOLBARCLASSNAMEW,
               flat | TBSTYLE_LIST | TBSTYLE_TRANSPARENT | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, 0, parent);
        SendMessageW(Window(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        SendMessageW(Window(), TB_SETINDENT, 0, 0);
        SendMessageW(Window(), TB_SETPADDING, 0, MAKELPARAM(0, 0));
        const TGlyph& glyph = button.Glyph();
        if (HIMAGELIST images = GlyphImages(glyph)) {
            normal_ = ImageList_Duplicate(images);
            if (ImageList_GetImageCount(normal_) > 1) ImageList_Remove(normal_, 1);
            disabled_ = images;
            if (ImageList_GetImageCount(disabled_) > 1)
                ImageList_Remove(disabled_, 0);
            else {
                ImageList_Destroy(disabled_);
                disabled_ = nullptr;
            }
            SendMessageW(Window(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(normal_));
            if (disabled_) SendMessageW(Window(), TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(disabled_));
        } else {
            SendMessageW(Window(), TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
        }
        TBBUTTON b{};
        b.iBitmap = normal_ ? 0 : I_IMAGENONE;
        b.idCommand = kCommand;
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = BTNS_BUTTON | BTNS_SHOWTEXT;
        b.iString = -1;
        SendMessageW(Window(), TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&b));
    }
    ~SpeedButtonPeer() override {
        if (normal_) ImageList_Destroy(normal_);
        if (disabled_) ImageList_Destroy(disabled_);
    }
    void SyncState() override {
        HWND w = Window();
        std::wstring text = Wide(button_.Caption());
        if (text != text_) {
            text_ = std::move(text);
            TBBUTTONINFOW info{};
            info.cbSize = sizeof info;
            info.dwMask = TBIF_TEXT;
            info.pszText = text_.data();
            SendMessageW(w, TB_SETBUTTONINFOW, kCommand, reinterpret_cast<LPARAM>(&info));
        }
        // The one button fills the bar.
        SendMessageW(w, TB_SETBUTTONSIZE, 0, MAKELPARAM(Px(button_.Width()), Px(button_.Height())));
        TBBUTTONINFOW size{};
        size.cbSize = sizeof size;
        size.dwMask = TBIF_SIZE;
        size.cx = static_cast<WORD>(Px(button_.Width()));
        SendMessageW(w, TB_SETBUTTONINFOW, kCommand, reinterpret_cast<LPARAM>(&size));
        SendMessageW(w, TB_ENABLEBUTTON, kCommand, MAKELPARAM(button_.Enabled() ? TRUE : FALSE, 0));
    }
    void Command(unsigned) override { button_.Click(); }

private:
    static constexpr int kCommand = 1;
    TSpeedButton& button_;
    HIMAGELIST normal_ = nullptr;
    HIMAGELIST disabled_ = nullptr;
    std::wstring text_;
};

} // namespace

template <>
PeerPtr MakePeer(TBitBtn& c, HWND parent) {
    return std::make_unique<BitBtnPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TSpeedButton& c, HWND parent) {
    return std::make_unique<SpeedButtonPeer>(c, parent);
}

} // namespace vcl::win32
