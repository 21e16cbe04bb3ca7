/*
 * Window system and system services for tests, all in memory. The constructor installs this object
 * as both and the destructor sets both back to nullptr. Posted messages wait in queue_ until
 * ProcessMessages, RunMainLoop or a modal loop runs them. Running timers sit in due_ with their
 * due time on the virtual clock now_, which Advance and Sleep move on. The program's calls on
 * forms, tray, dialogs and shell are appended to public vectors, and scripted callbacks answer for
 * the person.
 */
#include "platform/headless/headless.h"

#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"

namespace vcl::headless {

HeadlessBackend::HeadlessBackend() {
    SetWindowSystem(this);
    sys::SetServices(this);
}

HeadlessBackend::~HeadlessBackend() {
    SetWindowSystem(nullptr);
    sys::SetServices(nullptr);
}

void HeadlessBackend::ProcessMessages() {
    while (!queue_.empty()) {
        // The message is moved out and popped before it runs, so one it posts lands at the back
        // and runs in this same loop.
        auto message = std::move(queue_.front());
        queue_.pop_front();
        message();
    }
}

void HeadlessBackend::Advance(unsigned ms) {
    const unsigned long long target = now_ + ms;
    ProcessMessages();
    for (;;) {
        TTimer* next = nullptr;
        // Starting just past target means only timers due at or before target are picked. From 0,
        // a 100 ms timer under Advance(250) fires at 100 and 200, is then due at 300, and the loop
        // stops.
        unsigned long long when = target + 1;
        for (auto& [timer, due] : due_)
            if (due < when) {
                when = due;
                next = timer;
            }
        if (!next) break;
        now_ = std::max(now_, when); // a sleep may have held the clock past the due time
        // The next due time counts from the due time, not from now_, so after a Sleep ran past
        // several due times the timer fires once for each in turn.
        due_[next] = when + next->EffectiveInterval();
        // With no Application the timer is rescheduled but does not tick.
        if (Application) Application->SafeCall([next] { next->Tick(); });
        ProcessMessages();
    }
    now_ = target;
}

// No real window exists to wait for, so the form is marked shown and activated at once.
void HeadlessBackend::FormShow(TForm& form) {
    log.push_back("show " + form.Name);
    form.MarkShown();
    form.Activate();
}

void HeadlessBackend::FormHide(TForm& form) { log.push_back("hide " + form.Name); }

void HeadlessBackend::FormBringToFront(TForm& form) { log.push_back("front " + form.Name); }

// Ends as soon as the queue is empty or the application has terminated.
void HeadlessBackend::RunMainLoop() {
    // Without a person at the keyboard the loop ends when nothing is left to do.
    while (Application && !Application->Terminated() && !queue_.empty()) ProcessMessages();
}

// onModal runs first, then queued messages until the form has a result, the application ends, or
// the queue runs dry.
void HeadlessBackend::RunModalLoop(TForm& form) {
    log.push_back("modal " + form.Name);
    if (onModal) onModal(form);
    while (form.ModalResult() == mrNone && !(Application && Application->Terminated()) && !queue_.empty()) {
        auto message = std::move(queue_.front());
        queue_.pop_front();
        message();
    }
    // Nobody left to close it: the person closes the window.
    if (form.ModalResult() == mrNone && !(Application && Application->Terminated())) form.SetModalResult(mrCancel);
}

void HeadlessBackend::PostMessage(std::function<void()> message) { queue_.push_back(std::move(message)); }

// A running timer's due time is set one interval from now_, replacing any earlier one. A stopped
// timer is dropped, so ArmedTimers counts running timers only.
void HeadlessBackend::TimerChanged(TTimer& timer) {
    if (timer.Running())
        due_[&timer] = now_ + timer.EffectiveInterval();
    else
        due_.erase(&timer);
}

void HeadlessBackend::TimerDestroyed(TTimer& timer) { due_.erase(&timer); }

// The action is cleared while it runs, so a box raised inside it is recorded without re-entering
// it, and restored after.
void HeadlessBackend::ShowErrorBox(const std::string& caption, const std::string& text) {
    errorBoxes.push_back({caption, text});
    if (onErrorBox) {
        auto action = onErrorBox; // a box opened from inside runs no action of its own
        onErrorBox = nullptr;
        action(text);
        onErrorBox = action;
    }
}

// Every request is recorded and accepted.
bool HeadlessBackend::ShowTrayIcon(TrayChange change, const TrayIcon& icon) {
    trayRequests.push_back({change, icon});
    return true;
}

// Leaves point unchanged when cursorReadable is false.
bool HeadlessBackend::CursorPos(TPoint& point) {
    if (!cursorReadable) return false;
    point = cursor;
    return true;
}

void HeadlessBackend::SetForeground(TForm& form) { log.push_back("foreground " + form.Name); }

// An empty answer deque gives nullopt, the cancel.
std::optional<std::string> HeadlessBackend::ExecuteOpenDialog(const TOpenDialog& dialog) {
    log.push_back("open dialog");
    openDialogShowings.push_back(dialog.FileName);
    if (openDialogAnswers.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(openDialogAnswers.front());
    openDialogAnswers.pop_front();
    return answer;
}

TMenuItem* HeadlessBackend::TrackPopup(TPopupMenu& menu, int x, int y) {
    log.push_back("popup " + menu.Name + " at " + std::to_string(x) + "," + std::to_string(y));
    return onPopup ? onPopup(menu, x, y) : nullptr;
}

} // namespace vcl::headless

namespace vcl::headless {

// Reaches the real services only with shellPassThrough set and system not null; the output field
// stays empty.
void HeadlessBackend::ShellOpen(const std::string& program, const std::optional<std::string>& parameters) {
    shellRequests.push_back({program, parameters, {}});
    if (shellPassThrough && system) system->ShellOpen(program, parameters);
}

} // namespace vcl::headless

namespace vcl::headless {

void HeadlessBackend::StartWithOutput(const std::string& program, const std::string& parameters,
                                      const std::string& outputFile) {
    shellRequests.push_back({program, parameters, outputFile});
    if (shellPassThrough && system) system->StartWithOutput(program, parameters, outputFile);
}

void HeadlessBackend::RepaintNow(TControl& control) {
    log.push_back("update " + control.Name);
    if (onRepaint) onRepaint(control);
}

// Timers that fall due during the sleep fire at the next Advance.
void HeadlessBackend::Sleep(unsigned ms) {
    log.push_back("sleep " + std::to_string(ms));
    now_ += ms;
}

} // namespace vcl::headless
