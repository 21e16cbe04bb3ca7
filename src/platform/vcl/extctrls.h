#pragma once
// Pictures and timers.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/controls.h"

namespace vcl {

class TImage : public TControl {
public:
    using TControl::TControl;
    bool AutoSize = false;
    bool Stretch = false;
    // The picture when it is an icon; Empty() when none is set.
    const TIcon& Icon() const { return icon_ ? *icon_ : empty_; }
    // The picture resource (XPM) when it is a bitmap; empty when none is set.
    const std::string& Bitmap() const { return bitmap_; }
    void SetIcon(std::vector<std::string> resources) { icon_ = std::make_unique<TIcon>(std::move(resources)); }
    void SetBitmap(std::string resource) { bitmap_ = std::move(resource); }

private:
    std::unique_ptr<TIcon> icon_;
    std::string bitmap_;
    TIcon empty_;
};

// Fires OnTimer about every Interval milliseconds while enabled, through the
// message loop. Like the platform the design was made for, no timer fires more
// often than every kMinInterval ms, so a 1-ms timer never keeps a core busy.
class TTimer : public TComponent {
public:
    static constexpr unsigned kMinInterval = 55;

    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned ms);
    unsigned EffectiveInterval() const { return interval_ < kMinInterval ? kMinInterval : interval_; }
    // Whether the backend should be ticking it.
    bool Running() const { return enabled_ && !resting_ && interval_ > 0 && OnTimer != nullptr; }
    // A timer whose next ticks would find nothing to do rests: it stays
    // enabled, but nothing wakes the program for it until Wake(), so that an
    // idle program sleeps.
    void Rest();
    void Wake();
    bool Resting() const { return resting_; }

    TNotifyEvent OnTimer;
    void Tick(); // called by the backend at each tick

    void Loaded() override;

private:
    void Update();
    bool enabled_ = true;
    bool resting_ = false;
    unsigned interval_ = 1000;
    bool loading_ = true;
};

} // namespace vcl
