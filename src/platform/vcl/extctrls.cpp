/*
 * Keeps a timer's state and reports each change to the window system, whose backend calls Tick.
 */
#include "platform/vcl/extctrls.h"

#include "platform/vcl/runtime.h"
#include "platform/vcl/windowsystem.h"

namespace vcl {

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
    if (HasWindowSystem()) GetWindowSystem().TimerDestroyed(*this);
}

void TTimer::Update() {
    // While the form description is still being applied, changes are held back; Loaded clears
    // loading_ and reports the final state once.
    if (!loading_ && HasWindowSystem()) GetWindowSystem().TimerChanged(*this);
}

void TTimer::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Update();
}

void TTimer::SetInterval(unsigned ms) {
    if (ms == interval_) return;
    interval_ = ms;
    Update();
}

void TTimer::Rest() {
    if (resting_) return;
    resting_ = true;
    Update();
}

void TTimer::Wake() {
    if (!resting_) return;
    resting_ = false;
    Update();
}

void TTimer::Tick() {
    // A tick that arrives after the timer stopped running is ignored.
    if (Running()) OnTimer(this);
}

void TTimer::Loaded() {
    loading_ = false;
    Update();
}

} // namespace vcl
