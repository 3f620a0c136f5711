/*
 * Runs a countdown on a text label, driven by a timer that reads the local wall clock. CountDown
 * swaps in a fresh timer, whose ticks go through FormatTime to the label and whose end restores
 * the default text and then calls actionComplete.
 */
#include "game/framework/BaseButtonCountDown.h"

#include <cstdio>

#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"
#include "engine/time/WallClock.h"
#include "game/framework/StringHelper.h"

LUMORA_DEFINE_TYPE(BaseButtonCountDown, "BaseButtonCountDown") {
    t.Field("txtTime", &BaseButtonCountDown::txtTime);
    t.Method("OnClickButton", &BaseButtonCountDown::OnClickButton);
}

std::string BaseButtonCountDown::FormatTime(SimpleTimer::TimerCountDown::TimeSpan remaining) {
    using namespace std::chrono;
    long long totalSeconds = duration_cast<seconds>(remaining).count();
    // 3725 seconds are 62 minutes, which wrap to 2, and 5 seconds remain, so the label reads
    // "02:05".
    long long minutes = (totalSeconds / 60) % 60;
    long long secs = totalSeconds % 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, secs);
    return buf;
}

void BaseButtonCountDown::CountDown(SimpleTimer::TimerCountDown::TimeSpan timeGap, const std::string& strDefault) {
    if (_timerCountDown) _timerCountDown->Stop();
    if (txtTime) txtTime->SetText(strDefault);
    // The timer callbacks test this Ref, as the component may be destroyed before they run.
    engine::Ref<BaseButtonCountDown> self(this);
    auto timer = std::make_unique<SimpleTimer::TimerCountDown>(
        [] { return engine::WallClock::Current().LocalNow(); }, timeGap,
        [self](SimpleTimer::TimerCountDown::TimeSpan remaining) {
            if (self && self->txtTime) self->txtTime->SetText(FormatTime(remaining));
        },
        [self, strDefault] {
            if (!self) return;
            // The text is reset first, so a countdown started by actionComplete does not get its
            // label overwritten.
            if (self->txtTime) self->txtTime->SetText(strDefault);
            if (self->actionComplete) self->actionComplete();
        });
    std::swap(_timerCountDown, timer);
    _timerCountDown->Start();
    // Parking the old timer here frees the one parked before it.
    retired_ = std::move(timer);
}

void BaseButtonCountDown::OnClickButton() {
    engine::Log::Info(StringHelper::StringColor(ColorString::green, "BaseButtonCountDown OnClickButton"), this);
}

void BaseButtonCountDown::OnDestroy() {
    if (_timerCountDown) _timerCountDown->Stop();
}
