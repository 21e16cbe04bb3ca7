/*
 * Implements the form: a registry of window handles, showing and hiding through the window system,
 * the modal loop, and the searches for the first focusable control and the default button. Handles
 * come from a counter and a map shared by all forms, so FromHandle finds a form only after its
 * Handle has been asked for and until it is destroyed. ShowModal sets modal_ so that Close ends
 * the loop with mrCancel instead of hiding. On the way out, normally or by an exception, it clears
 * modal_ and hides the form.
 */
#include "platform/vcl/forms.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/runtime.h"
#include "platform/vcl/stdctrls.h"
#include "platform/vcl/windowsystem.h"

namespace vcl {

namespace {

// A function-local static, so the map is built on first use, whatever order static objects start
// in.
std::map<THandle, TForm*>& WindowHandles() {
    static std::map<THandle, TForm*> handles;
    return handles;
}
THandle nextWindowHandle = 0x100;
} // namespace

TRect WorkAreaRect() { return GetWindowSystem().WorkAreaRect(); }

TForm::TForm() : TWinControl(nullptr) { SetVisible(false); }

// Erasing the handle keeps FromHandle from ever returning a destroyed form; the window system is
// told only when one exists.
TForm::~TForm() {
    if (HasWindowSystem()) GetWindowSystem().FormDestroyed(*this);
    if (handle_) WindowHandles().erase(handle_);
}

// The first call takes the next counter value (0x100 for the first form that asks, 0x101 for the
// next); later calls return the same value.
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

// The aligned controls are rearranged for the new size before Changed is called.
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
    // Only visible, enabled windowed children count, and stable_sort keeps description order among
    // equal tab orders.
    std::vector<TWinControl*> candidates;
    for (TControl* c : parent.Controls())
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible() && w->Enabled()) candidates.push_back(w);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TWinControl* w : candidates) {
        bool container = std::any_of(w->Controls().begin(), w->Controls().end(),
                                     [](TControl* c) { return dynamic_cast<TWinControl*>(c) != nullptr; });
        // A child holding windowed controls is a container; when none inside it qualifies, the
        // search moves on to the next candidate instead of returning the container.
        if (!container) return w;
        if (TWinControl* inner = FirstInTabOrder(*w)) return inner;
    }
    return nullptr;
}
} // namespace

void TForm::SetActiveControl(TWinControl* control) {
    // Setting the same control again calls no Enter; FocusEntered, by contrast, always does.
    if (control == activeControl_) return;
    activeControl_ = control;
    if (activeControl_) activeControl_->Enter(TFocusCause::Other);
}

void TForm::FocusEntered(TWinControl* control, TFocusCause cause) {
    activeControl_ = control;
    if (control) control->Enter(cause);
}

// Once the program is ending, input that was still queued (a click on the
// tray icon, a later start's request) opens no window: the window's own loop
// would keep the ending program waiting for the person.
static bool Ending() { return Application && Application->Terminated(); }

void TForm::Show() {
    if (Ending()) return;
    SetVisible(true);
    // Each showing hands the focus to the active control anew; the first
    // showing to the first control in tab order.
    if (!activeControl_) activeControl_ = FirstInTabOrder(*this);
    // Enter runs before the window system shows the form and before OnShow fires.
    if (activeControl_) activeControl_->Enter(TFocusCause::Other);
    GetWindowSystem().FormShow(*this);
    if (OnShow) OnShow(this);
}

void TForm::Hide() {
    // Hiding a hidden form does nothing and fires no OnHide.
    if (!Visible()) return;
    SetVisible(false);
    GetWindowSystem().FormHide(*this);
    if (OnHide) OnHide(this);
}

void TForm::BringToFront() {
    if (Visible()) GetWindowSystem().FormBringToFront(*this);
}

void TForm::Close() {
    if (modal_)
        SetModalResult(mrCancel);
    else if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

int TForm::ShowModal() {
    // Also throws for a nested ShowModal on the form while it is already modal.
    if (Visible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
    if (Ending()) return mrCancel;
    modal_ = true;
    modalResult_ = mrNone;
    try {
        Show();
        // The block lasts only for this scope, so it is released when the loop returns or throws.
        const TWindowBlock others(this);
        GetWindowSystem().RunModalLoop(*this);
    } catch (...) {
        // Cleared before rethrowing, so the form can be shown or made modal again afterwards.
        modal_ = false;
        Hide();
        throw;
    }
    modal_ = false;
    Hide();
    return modalResult_;
}

void TForm::SetInputBlocked(bool blocked) {
    if (blocked == inputBlocked_) return;
    inputBlocked_ = blocked;
    GetWindowSystem().FormInputChanged(*this);
}

void TForm::SetModalResult(int r) {
    modalResult_ = r;
    // The result is stored before the loops are woken, so a loop that wakes sees it.
    GetWindowSystem().WakeLoops();
}

// The base form takes no message, so Perform returns a Result of 0.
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
        // A hidden or disabled control is skipped together with everything it holds.
        if (!c->Visible() || !c->Enabled()) continue;
        // Depth first in description order: the first qualifying button with Default set wins.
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
    // Nothing pops up unless a popup menu is set and its AutoPopup is on.
    if (popupMenu_ && popupMenu_->AutoPopup) popupMenu_->Popup(screenX, screenY);
}

void TForm::DesignLoaded() {
    // Each owned component's Loaded runs before the form's own, and alignment comes last so it
    // sees the final properties.
    for (TComponent* c : Components()) c->Loaded();
    Loaded();
    AlignControls();
}

} // namespace vcl
