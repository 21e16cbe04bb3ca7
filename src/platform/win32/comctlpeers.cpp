// Peers of tool bars, page controls and their tab sheets.
#include "platform/vcl/application.h"
#include "platform/vcl/comctrls.h"
#include "platform/win32/controlpeer.h"
#include "platform/win32/themedpage.h"
#include "platform/win32/wintext.h"

#include <windows.h>
// windows.h first: the others depend on what it declares.
#include <commctrl.h>

namespace vcl::win32 {

namespace {

// The system's tool bar, holding the model's controls as child windows at
// the places the model gives them; its own surface takes the presses that
// fall between them.
class ToolBarPeer final : public ControlPeer {
public:
    ToolBarPeer(TToolBar& bar, HWND parent) : ControlPeer(bar) {
        const DWORD edges = bar.EdgeBorders ? 0 : CCS_NODIVIDER;
        Create(TOOLBARCLASSNAMEW, TBSTYLE_FLAT | CCS_NORESIZE | CCS_NOPARENTALIGN | edges, WS_EX_CONTROLPARENT, parent);
        SendMessageW(Window(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    }
};

class PageControlPeer final : public ControlPeer {
public:
    PageControlPeer(TPageControl& control, HWND parent) : ControlPeer(control), control_(control) {
        Create(WC_TABCONTROLW, WS_TABSTOP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent);
    }
    void SyncState() override {
        const int index = control_.ActivePageIndex();
        if (index >= 0 && SendMessageW(Window(), TCM_GETCURSEL, 0, 0) != index)
            SendMessageW(Window(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    LRESULT Notify(const NMHDR& header, bool& handled) override {
        handled = false;
        if (header.code == static_cast<UINT>(TCN_SELCHANGE)) {
            const auto index = static_cast<int>(SendMessageW(Window(), TCM_GETCURSEL, 0, 0));
            control_.TabSelected(index);
            // The model may keep the page it has; the tabs show the model's.
            SyncState();
        }
        return 0;
    }

private:
    TPageControl& control_;
};

// A page of a page control: its tab, and a window inside the tab control that
// shows while it is the active page.
class TabSheetPeer final : public ControlPeer {
public:
    TabSheetPeer(TTabSheet& sheet, HWND tabs) : ControlPeer(sheet), sheet_(sheet), tabs_(tabs) {
        Create(PageClass(), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, tabs);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        text_ = Wide(sheet.Caption());
        item.pszText = text_.data();
        SendMessageW(tabs_, TCM_INSERTITEMW, static_cast<WPARAM>(std::max(0, sheet.PageIndex())),
                     reinterpret_cast<LPARAM>(&item));
    }
    bool Shown() const override {
        return sheet_.Visible() && sheet_.PageControl() && sheet_.PageControl()->ActivePage() == &sheet_;
    }
    void SyncState() override {
        std::wstring text = Wide(sheet_.Caption());
        if (text == text_) return;
        text_ = std::move(text);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text_.data();
        SendMessageW(tabs_, TCM_SETITEMW, static_cast<WPARAM>(sheet_.PageIndex()), reinterpret_cast<LPARAM>(&item));
    }

private:
    TTabSheet& sheet_;
    HWND tabs_;
    std::wstring text_;
};

} // namespace

template <>
PeerPtr MakePeer(TToolBar& c, HWND parent) {
    return std::make_unique<ToolBarPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TPageControl& c, HWND parent) {
    return std::make_unique<PageControlPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TTabSheet& c, HWND parent) {
    // A sheet shows only as a page of a page control.
    if (!c.PageControl() || !ControlPeer::Of(parent)) return nullptr;
    return std::make_unique<TabSheetPeer>(c, parent);
}

} // namespace vcl::win32
