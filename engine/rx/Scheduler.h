#pragma once
#include <functional>

#include "engine/rx/Disposable.h"

namespace engine {

// Names one of the current world's two main-thread timer lists: game time, which follows the
// time scale, or unscaled time, which ignores it. A small value: the list itself lives in the
// world (SchedulerModule), found when something is scheduled.
class Scheduler {
public:
    enum class TimeBase { Game, Unscaled };

    [[nodiscard]] static constexpr Scheduler MainThread() noexcept { return Scheduler(TimeBase::Game); }
    [[nodiscard]] static constexpr Scheduler MainThreadIgnoreTimeScale() noexcept {
        return Scheduler(TimeBase::Unscaled);
    }

    [[nodiscard]] constexpr TimeBase timeBase() const noexcept { return base_; }

    // Runs `action` once, `dueSeconds` from now, in the Timers phase of a frame.
    Disposable Schedule(double dueSeconds, std::function<void()> action) const;
    // Runs `action` first `dueSeconds` from now, then every `periodSeconds` on a fixed grid;
    // a period of zero or less runs it every frame.
    Disposable SchedulePeriodic(double dueSeconds, double periodSeconds, std::function<void()> action) const;

private:
    explicit constexpr Scheduler(TimeBase base) noexcept : base_(base) {}
    TimeBase base_;
};

}  // namespace engine
