#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/framework/TimerCountDown.h"

// A label that counts down as "MM:SS" and shows its default text again at the end.
class BaseButtonCountDown : public engine::MonoBehaviour {
    LUMORA_OBJECT(BaseButtonCountDown, engine::MonoBehaviour)
public:
    engine::Ref<engine::Text> txtTime;
    SimpleTimer::TimerCountDown::DateTime _dateTimeEnd{};
    std::function<void()> actionComplete;

    // Replaces a running countdown; the old one never finishes.
    void CountDown(SimpleTimer::TimerCountDown::TimeSpan timeGap, const std::string& strDefault);
    virtual void OnClickButton();
    void OnDestroy() override;

    // Minutes and seconds of `remaining`, two digits each, fractions cut off; hours are not shown.
    [[nodiscard]] static std::string FormatTime(SimpleTimer::TimerCountDown::TimeSpan remaining);
    [[nodiscard]] SimpleTimer::TimerCountDown* timer() const noexcept { return _timerCountDown.get(); }

private:
    std::unique_ptr<SimpleTimer::TimerCountDown> _timerCountDown;
    // The timer replaced last, kept one round longer in case its own tick started the new one.
    std::unique_ptr<SimpleTimer::TimerCountDown> retired_;
};
