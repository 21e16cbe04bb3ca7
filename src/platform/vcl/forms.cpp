#include "platform/vcl/forms.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/backend.h"
#include "platform/rtl/exception.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/stdctrls.h"

namespace vcl {

namespace {

// An identifier of a form description mapped to its enum value; an unknown
// one fails the load.
template <typename T>
T FromIdent(const std::map<std::string, T>& known, const std::string& ident, const char* what) {
    auto it = known.find(ident);
    if (it == known.end()) throw Exception(std::string("Unknown ") + what + " " + ident);
    return it->second;
}

std::map<THandle, TForm*>& WindowHandles() {
    static std::map<THandle, TForm*> handles;
    return handles;
}
THandle nextWindowHandle = 0x100;
} // namespace

TRect WorkAreaRect() { return GetBackend().WorkAreaRect(); }

TForm::TForm() : TWinControl(nullptr) { SetVisible(false); }

TForm::~TForm() {
    if (HasBackend()) GetBackend().FormDestroyed(*this);
    if (handle_) WindowHandles().erase(handle_);
}

THandle TForm::Handle() {
    if (!handle_) {
        handle_ = nextWindowHandle++;
        WindowHandles()[handle_] = this;
    }
    return handle_;
}

TForm* TForm::FromHandle(THandle handle) {
    auto it = WindowHandles().find(handle);
    return it == WindowHandles().end() ? nullptr : it->second;
}

void TForm::SetClientSize(int w, int h) {
    clientWidth_ = w;
    clientHeight_ = h;
    AlignControls();
    Changed();
}

namespace {
// The first control in tab order that takes the focus: containers (a tool bar,
// a panel) hand it on to their own first control.
TWinControl* FirstInTabOrder(const TWinControl& parent) {
    std::vector<TWinControl*> candidates;
    for (TControl* c : parent.Controls())
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible() && w->Enabled()) candidates.push_back(w);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TWinControl* w : candidates) {
        bool container = std::any_of(w->Controls().begin(), w->Controls().end(),
                                     [](TControl* c) { return dynamic_cast<TWinControl*>(c) != nullptr; });
        if (!container) return w;
        if (TWinControl* inner = FirstInTabOrder(*w)) return inner;
    }
    return nullptr;
}
} // namespace

void TForm::SetActiveControl(TWinControl* control) {
    if (control == activeControl_) return;
    activeControl_ = control;
    if (activeControl_) activeControl_->Enter(TFocusCause::Other);
}

void TForm::FocusEntered(TWinControl* control, TFocusCause cause) {
    activeControl_ = control;
    if (control) control->Enter(cause);
}

void TForm::Show() {
    SetVisible(true);
    // Each showing hands the focus to the active control anew; the first
    // showing to the first control in tab order.
    if (!activeControl_) activeControl_ = FirstInTabOrder(*this);
    if (activeControl_) activeControl_->Enter(TFocusCause::Other);
    GetBackend().FormShow(*this);
    if (OnShow) OnShow(this);
}

void TForm::Hide() {
    if (!Visible()) return;
    SetVisible(false);
    GetBackend().FormHide(*this);
    if (OnHide) OnHide(this);
}

void TForm::BringToFront() {
    if (Visible()) GetBackend().FormBringToFront(*this);
}

void TForm::Close() {
    if (modal_) SetModalResult(mrCancel);
    else if (Application && Application->MainForm() == this) Application->Terminate();
    else Hide();
}

int TForm::ShowModal() {
    if (Visible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
    modal_ = true;
    modalResult_ = mrNone;
    try {
        Show();
        GetBackend().RunModalLoop(*this);
    } catch (...) {
        modal_ = false;
        Hide();
        throw;
    }
    modal_ = false;
    Hide();
    return modalResult_;
}

void TForm::SetModalResult(int r) {
    modalResult_ = r;
    GetBackend().WakeLoops();
}

void TForm::WndProc(TMessage&) {}

LRESULT TForm::Perform(unsigned msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

void TForm::Activate() {
    if (OnActivate) OnActivate(this);
}

namespace {
TButton* DefaultButtonIn(const TWinControl& parent) {
    for (TControl* c : parent.Controls()) {
        if (!c->Visible() || !c->Enabled()) continue;
        if (auto* b = dynamic_cast<TButton*>(c); b && b->Default) return b;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (TButton* inner = DefaultButtonIn(*w)) return inner;
    }
    return nullptr;
}
} // namespace

bool TForm::PressDefaultButton() {
    TButton* button = DefaultButtonIn(*this);
    if (button) button->Click();
    return button != nullptr;
}

void TForm::ContextPopup(int screenX, int screenY) {
    if (popupMenu_ && popupMenu_->AutoPopup) popupMenu_->Popup(screenX, screenY);
}

void TForm::SetProperty(std::string_view name, const DfmValue& value) {
    if (name == "ClientWidth") clientWidth_ = value.AsInt(name);
    else if (name == "ClientHeight") clientHeight_ = value.AsInt(name);
    else if (name == "BorderStyle") {
        static const std::map<std::string, TFormBorderStyle> styles = {
            {"bsNone", TFormBorderStyle::None},         {"bsSingle", TFormBorderStyle::Single},
            {"bsSizeable", TFormBorderStyle::Sizeable}, {"bsDialog", TFormBorderStyle::Dialog},
            {"bsToolWindow", TFormBorderStyle::ToolWindow}, {"bsSizeToolWin", TFormBorderStyle::SizeToolWin}};
        borderStyle_ = FromIdent(styles, value.AsIdent(name), "border style");
    } else if (name == "BorderIcons") {
        static const std::map<std::string, TBorderIcon> icons = {
            {"biSystemMenu", TBorderIcon::SystemMenu}, {"biMinimize", TBorderIcon::Minimize},
            {"biMaximize", TBorderIcon::Maximize},     {"biHelp", TBorderIcon::Help}};
        borderIcons_.clear();
        for (const std::string& s : value.AsSet(name)) borderIcons_.insert(FromIdent(icons, s, "border icon"));
    } else if (name == "Position") {
        static const std::map<std::string, TPosition> positions = {
            {"poDesigned", TPosition::Designed},         {"poDefault", TPosition::Default},
            {"poDefaultPosOnly", TPosition::DefaultPosOnly}, {"poDefaultSizeOnly", TPosition::DefaultSizeOnly},
            {"poScreenCenter", TPosition::ScreenCenter}, {"poDesktopCenter", TPosition::DesktopCenter}};
        position_ = FromIdent(positions, value.AsIdent(name), "position");
    } else if (name == "PopupMenu") popupMenuName_ = value.AsIdent(name);
    else if (name == "Color") color_ = ColorFromIdent(value.AsIdent(name));
    else if (name == "PixelsPerInch" || name == "TextHeight") value.AsInt(name); // design scale: fixed 96 dpi
    else if (name == "OldCreateOrder" || name == "Scaled" || name == "HorzScrollBar.Visible") value.AsBool(name);
    else TWinControl::SetProperty(name, value);
}

TNotifyEvent* TForm::EventSlot(std::string_view name) {
    if (name == "OnCreate") return &OnCreate;
    if (name == "OnDestroy") return &OnDestroy;
    if (name == "OnShow") return &OnShow;
    if (name == "OnHide") return &OnHide;
    if (name == "OnActivate") return &OnActivate;
    return TWinControl::EventSlot(name);
}

void TForm::Loaded() {
    if (!popupMenuName_.empty()) {
        popupMenu_ = dynamic_cast<TPopupMenu*>(FindComponent(popupMenuName_));
        if (!popupMenu_) throw Exception("Unknown popup menu " + popupMenuName_);
    }
}

void TForm::DesignLoaded() {
    for (TComponent* c : Components()) c->Loaded();
    Loaded();
    AlignControls();
}

} // namespace vcl
