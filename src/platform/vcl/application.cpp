/*
 * Keeps the global Application pointer and the forms it owns, in creation order. The first adopted
 * form becomes the main form. Run shows it and runs the main loop, then destroys forms newest
 * first and nulls each caller's reference. SafeCall sends handler exceptions to an error box, and
 * TWindowBlock blocks input to the other visible forms while the box is up.
 */
#include "platform/vcl/application.h"

#include <algorithm>

#include "platform/vcl/runtime.h"
#include "platform/vcl/windowsystem.h"

namespace vcl {

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr) { Application = this; }

TApplication::~TApplication() {
    DestroyForms();
    if (Application == this) Application = nullptr;
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form, TForm** ref) {
    TForm* f = form.get();
    owned_.push_back(std::move(form));
    forms_.push_back(f);
    refs_.push_back(ref);
    if (!mainForm_) mainForm_ = f;
    // The form is already owned at this point, so throwing here still leaves it to be destroyed
    // with the others.
    if (!f->LoadDesign()) throw Exception("A form without a design cannot be created");
    // A creation handler's error is shown and start-up goes on with the next form.
    if (f->OnCreate) SafeCall([f] { f->OnCreate(f); });
}

void TApplication::Run() {
    if (mainForm_ && !terminated_) {
        SafeCall([this] { mainForm_->Show(); });
        // A Show handler may call Terminate, and then the loop is skipped.
        if (!terminated_) GetWindowSystem().RunMainLoop();
    }
    DestroyForms();
}

void TApplication::Terminate() {
    terminated_ = true;
    if (HasWindowSystem()) GetWindowSystem().WakeLoops();
}

void TApplication::DestroyForms() {
    // The three vectors grow in step, so popping their backs together keeps each form with its
    // reference.
    while (!owned_.empty()) {
        TForm* f = owned_.back().get();
        if (f->OnDestroy) SafeCall([f] { f->OnDestroy(f); });
        owned_.pop_back();
        forms_.pop_back();
        *refs_.back() = nullptr;
        refs_.pop_back();
    }
    mainForm_ = nullptr;
}

void TApplication::SafeCall(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        HandleException(e);
    }
}

void TApplication::HandleException(const std::exception& e) {
    // Passing nullptr as the exception blocks every visible form that takes input, until the box
    // closes.
    const TWindowBlock others(nullptr);
    GetWindowSystem().ShowErrorBox(Title, ErrorBoxText(e.what()));
}

void ShowUnhandled(const std::exception& e) noexcept {
    try {
        if (Application && HasWindowSystem()) Application->HandleException(e);
    } catch (...) {
        // The box itself failed: nothing is left to tell.
    }
}

std::string TApplication::ErrorBoxText(const std::string& message) {
    std::string text = message;
    // "Disk full" becomes "Disk full.", while a text ending in '.', '!' or ')' is left as it is,
    // because those bytes are not above '.'.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
    return text;
}

TWindowBlock::TWindowBlock(TForm* except) {
    // The excepted form is unblocked first, even when it was blocked by an outer block.
    if (except) except->SetInputBlocked(false);
    if (!Application) return;
    for (TForm* form : Application->Forms()) {
        if (form == except || !form->Visible() || !form->TakesInput()) continue;
        form->SetInputBlocked(true);
        blocked_.push_back(form);
    }
}

TWindowBlock::~TWindowBlock() {
    if (!Application) return;
    const std::vector<TForm*>& living = Application->Forms();
    for (TForm* form : blocked_)
        if (std::find(living.begin(), living.end(), form) != living.end()) form->SetInputBlocked(false);
}

} // namespace vcl
