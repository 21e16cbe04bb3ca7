// Peers of rich-text boxes, which hold plain text here.
#include "platform/vcl/application.h"
#include "platform/vcl/richedit.h"
#include "platform/win32/controlpeer.h"
#include "platform/win32/wintext.h"

#include <windows.h>
// windows.h first: the others depend on what it declares.
#include <richedit.h>

namespace vcl::win32 {

namespace {

// The system's rich edit control of the newest kind it has.
const wchar_t* RichEditClass() {
    static const wchar_t* name = [] {
        if (LoadLibraryW(L"msftedit.dll")) return L"RICHEDIT50W";
        LoadLibraryW(L"riched20.dll");
        return L"RichEdit20W";
    }();
    return name;
}

class RichEditPeer final : public ControlPeer {
public:
    RichEditPeer(TRichEdit& edit, HWND parent) : ControlPeer(edit), edit_(edit) {
        // No scroll bars of its own; the keyboard still scrolls it.
        Create(RichEditClass(), WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE, parent);
        SendMessageW(Window(), EM_SETTEXTMODE, TM_PLAINTEXT, 0);
        SendMessageW(Window(), EM_SETEVENTMASK, 0, ENM_CHANGE);
    }
    void SyncState() override {
        SendMessageW(Window(), EM_SETREADONLY, edit_.ReadOnly, 0);
        // The box shows each line end as a line break, whichever of the three it is.
        const std::wstring text = WithoutCr(WithCrLf(Wide(edit_.Text())));
        if (ShownText() == text) return;
        syncing_ = true;
        SetWindowTextW(Window(), WithCrLf(text).c_str());
        syncing_ = false;
    }
    void Command(unsigned code) override {
        if (code != EN_CHANGE || syncing_) return;
        if (!edit_.TextEdited(Utf8(ShownText()))) SyncState();
    }

private:
    // The box's text with "\n" line ends.
    std::wstring ShownText() const { return WithoutCr(WindowText(Window())); }

    TRichEdit& edit_;
    bool syncing_ = false;
};

} // namespace

template <>
PeerPtr MakePeer(TRichEdit& c, HWND parent) {
    return std::make_unique<RichEditPeer>(c, parent);
}

} // namespace vcl::win32
