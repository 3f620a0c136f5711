#pragma once
#include <chrono>
#include <functional>
#include <memory>

#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/IDisposable.h"

namespace SimpleTimer {

// A countdown that ticks once a second of real time and recomputes what remains from its clock,
// so late ticks report correspondingly less time instead of drifting.
class TimerCountDown final : public engine::IDisposable {
public:
    using DateTime = std::chrono::system_clock::time_point;
    using TimeSpan = std::chrono::system_clock::duration;
    enum class CountStatus { Begin = 0, Counting = 1, Finished = 2 };

    TimerCountDown(std::function<DateTime()> now, TimeSpan timeGap, std::function<void(TimeSpan)> step,
                   std::function<void()> finish);
    // A countdown that began at `startTime`: only the part still to come is counted.
    TimerCountDown(std::function<DateTime()> now, TimeSpan timeGap, DateTime startTime,
                   std::function<void(TimeSpan)> step, std::function<void()> finish);
    ~TimerCountDown() override;

    // Reports the full length at once, then the remaining time at every tick; a negative
    // remainder finishes it. A negative length finishes at once without a step.
    void Start();
    // End the ticks; neither runs a callback or changes the state.
    void Stop();
    void Dispose() override;
    [[nodiscard]] bool IsDisposed() const noexcept override;
    [[nodiscard]] CountStatus Status() const noexcept { return *_countStatus; }
    [[nodiscard]] TimeSpan timeGap() const noexcept { return _timeGap; }

private:
    std::function<DateTime()> _now;
    std::function<void(TimeSpan)> _step;
    std::function<void()> _finish;
    TimeSpan _timeGap{};
    DateTime _startTime{};
    std::shared_ptr<engine::CompositeDisposable> _disposables;
    // Shared with the tick callback, which must not reach a timer that has gone.
    std::shared_ptr<CountStatus> _countStatus;
    DateTime _beginDateTime{};
};

}  // namespace SimpleTimer
