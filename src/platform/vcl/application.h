#pragma once
// The application object: title, the forms created in order, the main form,
// the message loop and the general error box.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/vcl/forms.h"

namespace vcl {

class TApplication;
// The error box for an error no handler caught, when there is an application
// to show it; never throws.
void ShowUnhandled(const std::exception& e) noexcept;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    void Initialize() {}
    std::string Title;

    // Creates a form of class T from its design (its description turned into
    // code at build time), stores it in `ref` before its creation handler
    // runs; the first form is the main form.
    template <class T>
    void CreateForm(T*& ref) {
        auto form = std::make_unique<T>();
        ref = form.get();
        AdoptForm(std::move(form), reinterpret_cast<TForm**>(&ref));
    }

    TForm* MainForm() const { return mainForm_; }
    const std::vector<TForm*>& Forms() const { return forms_; }

    // Shows the main form, dispatches messages until Terminate, then destroys
    // every form, last created first.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The dispatch boundary: runs fn; an error it raises ends it and shows the error box.
    void SafeCall(const std::function<void()>& fn);
    void HandleException(const std::exception& e);
    // The text the error box shows: a full stop is appended when the message's
    // last character sorts after ".".
    static std::string ErrorBoxText(const std::string& message);

    // Destroys every form, last created first, as the end of Run does. Only
    // for a program that ends right after, from wherever it is.
    void DestroyForms();

private:
    void AdoptForm(std::unique_ptr<TForm> form, TForm** ref);

    std::vector<TForm*> forms_;
    std::vector<std::unique_ptr<TForm>> owned_;
    std::vector<TForm**> refs_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
};

extern TApplication* Application;

// Every call from the operating system into the program (a window procedure,
// a callback) goes through here: an error it raises ends the call and shows
// the error box, and the call answers as if it had done nothing. No
// exception crosses into the system's code, which cannot unwind it.
template <class F>
auto Guarded(F&& call) noexcept -> decltype(call()) {
    using Result = decltype(call());
    if constexpr (std::is_void_v<Result>) {
        try {
            call();
        } catch (const std::exception& e) {
            ShowUnhandled(e);
        } catch (...) {}
    } else {
        Result result{};
        try {
            result = call();
        } catch (const std::exception& e) {
            ShowUnhandled(e);
        } catch (...) {}
        return result;
    }
}

// While a modal window or one of the system's boxes is up, the program's other
// windows take no input. Those that are visible and take input when it opens
// are blocked (its own form, if any, takes input); when it closes, exactly
// those take input again, so that blocks nest in any depth and a window that
// was hidden meanwhile is not left blocked for its next showing.
class TWindowBlock {
public:
    explicit TWindowBlock(TForm* except);
    ~TWindowBlock();
    TWindowBlock(const TWindowBlock&) = delete;
    TWindowBlock& operator=(const TWindowBlock&) = delete;

private:
    std::vector<TForm*> blocked_;
};

} // namespace vcl
