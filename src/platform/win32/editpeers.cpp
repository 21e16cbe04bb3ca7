// Peers of edit boxes, combo boxes and memos.
#include "platform/vcl/application.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"
#include "platform/win32/controlpeer.h"
#include "platform/win32/metrics.h"
#include "platform/win32/wintext.h"

#include <windows.h>
// windows.h first: the others depend on what it declares.
#include <commctrl.h>

namespace vcl::win32 {

namespace {

// What an edit box and a combo box's field share: the person's selection and
// caret go to the model, a selection the model made goes to the field once,
// and a person's moving the focus into the field reaches the model with how
// it came (a click, or the keyboard), which decides whether the text is
// selected. The system reports no caret moves, so the field is watched: after
// each key and mouse message it handled, its selection is compared with the
// last one reported.
class FieldLink {
public:
    explicit FieldLink(TTextField& field) : field_(field) {}

    // Watches the field's own window (a combo box's edit child, or the edit box).
    void Watch(HWND field) {
        field_window_ = field;
        SetWindowSubclass(field, Proc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    void Unwatch() {
        if (field_window_) RemoveWindowSubclass(field_window_, Proc, 0);
        field_window_ = nullptr;
    }

    bool syncing = false; // the model's own change is being applied: not input

    // The text the person left in the field.
    void Edited() {
        if (syncing || !field_window_) return;
        const std::string text = Utf8(WindowText(field_window_));
        field_.TextEdited(text);
        ReportSelection();
    }

    void ApplyText() {
        const std::wstring text = Wide(field_.Text());
        if (WindowText(field_window_) == text) return;
        syncing = true;
        SetWindowTextW(field_window_, text.c_str());
        // The model leaves the caret after a text it set; the field would put it first.
        const auto end = static_cast<int>(text.size());
        SendMessageW(field_window_, EM_SETSEL, static_cast<WPARAM>(end), end);
        reported_ = {end, end};
        syncing = false;
    }

    void ApplySelection() {
        if (field_.SelectionSerial() == applied_) return;
        applied_ = field_.SelectionSerial();
        const std::string& text = field_.Text();
        const int start = WideOffset(text, field_.SelStart());
        const int end = WideOffset(text, field_.SelStart() + field_.SelLength());
        SendMessageW(field_window_, EM_SETSEL, static_cast<WPARAM>(start), end);
        reported_ = {start, end};
    }

private:
    void ReportSelection() {
        DWORD start = 0, end = 0;
        SendMessageW(field_window_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const std::pair<int, int> now{static_cast<int>(start), static_cast<int>(end)};
        if (now == reported_) return;
        reported_ = now;
        const std::wstring text = WindowText(field_window_);
        const int from = ByteOffset(text, now.first);
        const int length = ByteOffset(text, now.second) - from;
        field_.SelectionEdited(from, length);
    }

    void FocusIn() {
        TFocusCause cause;
        if (GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0)
            cause = TFocusCause::Mouse;
        else if (GetKeyState(VK_TAB) < 0 || GetKeyState(VK_MENU) < 0)
            cause = TFocusCause::Keyboard;
        else
            // The window's own activation gives back the focus the field had,
            // and a showing's focus the model gave itself: neither enters anew.
            return;
        if (TForm* form = field_.ParentForm()) form->FocusEntered(&field_, cause);
    }

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
        auto* link = reinterpret_cast<FieldLink*>(data);
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        switch (message) {
        case WM_SETFOCUS:
            Application->SafeCall([link] { link->FocusIn(); });
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case EM_REPLACESEL:
            if (!link->syncing) Application->SafeCall([link] { link->ReportSelection(); });
            break;
        case WM_NCDESTROY:
            link->Unwatch();
            break;
        default:
            break;
        }
        return result;
    }

    TTextField& field_;
    HWND field_window_ = nullptr;
    unsigned applied_ = 0;
    std::pair<int, int> reported_{0, 0};
};

class EditPeer final : public ControlPeer {
public:
    EditPeer(TEdit& edit, HWND parent) : ControlPeer(edit), edit_(edit), link_(edit) {
        link_.Watch(Create(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent));
    }
    ~EditPeer() override { link_.Unwatch(); }
    void Detach() override {
        link_.Unwatch();
        ControlPeer::Detach();
    }
    void SyncState() override {
        link_.ApplyText();
        SendMessageW(Window(), EM_SETREADONLY, edit_.ReadOnly, 0);
        SendMessageW(Window(), EM_SETLIMITTEXT, edit_.MaxLength > 0 ? static_cast<WPARAM>(edit_.MaxLength) : 0, 0);
        link_.ApplySelection();
    }
    void Command(unsigned code) override {
        if (code == EN_CHANGE) link_.Edited();
    }

private:
    TEdit& edit_;
    FieldLink link_;
};

// A combo box: the window holds the field and, below it, the drop-down list.
class ComboPeer final : public ControlPeer {
public:
    ComboPeer(TComboBox& combo, HWND parent) : ControlPeer(combo), combo_(combo), link_(combo) {
        const DWORD style = combo.Style == TComboBoxStyle::DropDownList ? CBS_DROPDOWNLIST
                            : combo.Style == TComboBoxStyle::Simple     ? CBS_SIMPLE
                                                                        : CBS_DROPDOWN;
        Create(L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL | style, 0, parent);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (style != CBS_DROPDOWNLIST && GetComboBoxInfo(Window(), &info) && info.hwndItem) link_.Watch(info.hwndItem);
    }
    ~ComboPeer() override { link_.Unwatch(); }
    void Detach() override {
        link_.Unwatch();
        ControlPeer::Detach();
    }
    void AdjustBounds(rtl::TRect& bounds) const override {
        bounds.Bottom += Px(combo_.DropDownCount * combo_.ItemHeight + 2);
    }
    void SyncState() override {
        link_.syncing = true;
        HWND w = Window();
        const auto& items = combo_.Items();
        bool same = SendMessageW(w, CB_GETCOUNT, 0, 0) == static_cast<LRESULT>(items.size()) && items_ == items;
        if (!same) {
            // Emptying the list empties the field too; the text is the model's.
            SendMessageW(w, CB_RESETCONTENT, 0, 0);
            for (const std::string& item : items)
                SendMessageW(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
            items_ = items;
        }
        if (combo_.Style == TComboBoxStyle::DropDownList) {
            SendMessageW(w, CB_SETCURSEL, static_cast<WPARAM>(combo_.ItemIndex()), 0);
        } else {
            link_.ApplyText();
            link_.ApplySelection();
        }
        link_.syncing = false;
    }
    void Command(unsigned code) override {
        if (link_.syncing) return;
        if (code == CBN_EDITCHANGE) link_.Edited();
        // Every change of the list's selection by the person is a pick, as
        // the class library takes it: a click in the list or an arrow key.
        if (code == CBN_SELCHANGE) {
            const auto index = static_cast<int>(SendMessageW(Window(), CB_GETCURSEL, 0, 0));
            combo_.ItemPicked(index);
        }
    }

private:
    TComboBox& combo_;
    FieldLink link_;
    std::vector<std::string> items_;
};

// A memo: the model ends every line, the window shows no line end after the
// last. No scroll bars, as the class library's memo has none unless asked;
// the caret still scrolls it.
class MemoPeer final : public ControlPeer {
public:
    MemoPeer(TMemo& memo, HWND parent) : ControlPeer(memo), memo_(memo) {
        const DWORD wrap = memo.WordWrap ? 0 : WS_HSCROLL | ES_AUTOHSCROLL;
        Create(L"EDIT", WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | wrap, WS_EX_CLIENTEDGE, parent);
    }
    void SyncState() override {
        std::string text = memo_.Text();
        if (!text.empty()) text.pop_back();
        const std::wstring shown = WithCrLf(Wide(text));
        if (WindowText(Window()) != shown) {
            syncing_ = true;
            SetWindowTextW(Window(), shown.c_str());
            syncing_ = false;
        }
        SendMessageW(Window(), EM_SETREADONLY, memo_.ReadOnly, 0);
    }
    void Command(unsigned code) override {
        if (code != EN_CHANGE || syncing_) return;
        std::string text = Utf8(WithoutCr(WindowText(Window())));
        if (!memo_.Lines().empty() || !text.empty()) text += '\n';
        memo_.TextEdited(text);
    }

private:
    TMemo& memo_;
    bool syncing_ = false;
};

} // namespace

template <>
PeerPtr MakePeer(TEdit& c, HWND parent) {
    return std::make_unique<EditPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TComboBox& c, HWND parent) {
    return std::make_unique<ComboPeer>(c, parent);
}
template <>
PeerPtr MakePeer(TMemo& c, HWND parent) {
    return std::make_unique<MemoPeer>(c, parent);
}

} // namespace vcl::win32
