#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Scheduler.h"

namespace engine {

namespace detail {
struct TimerEntry;
}

// The world's reactive timers, one list per time base, run in the Timers phase of each frame.
// A timer fires at most once a frame and keeps its grid (next due = previous due + period);
// when a frame spans several periods it fires once and moves to the next due time after now.
// Timers added during the pass start on the next pass; cancelling during the pass only marks
// the entry, which is swept after the pass, so a timer that cancels itself inside its own
// callback stays alive until the callback returns. A callback that throws is logged and its
// timer cancelled.
class SchedulerModule final : public RuntimeModule {
public:
    explicit SchedulerModule(Runtime& runtime);
    ~SchedulerModule() override;
    SchedulerModule(const SchedulerModule&) = delete;
    SchedulerModule& operator=(const SchedulerModule&) = delete;

    // A due time below zero counts as zero; a due time or period that is not a number is
    // refused with an error and an empty handle.
    Disposable Add(Scheduler::TimeBase base, double dueSeconds, double periodSeconds, bool repeats,
                   std::function<void()> action);
    // Timers still held on a base, including cancelled ones not yet swept.
    [[nodiscard]] std::size_t TimerCount(Scheduler::TimeBase base) const noexcept;

private:
    struct Queue {
        std::vector<std::shared_ptr<detail::TimerEntry>> entries;
        std::vector<std::shared_ptr<detail::TimerEntry>> swept;
    };

    [[nodiscard]] double Now(Scheduler::TimeBase base) const noexcept;
    void RunPass();
    void Run(Queue& queue, double now, std::size_t count);
    [[nodiscard]] Queue& QueueOf(Scheduler::TimeBase base) noexcept {
        return base == Scheduler::TimeBase::Game ? game_ : unscaled_;
    }
    [[nodiscard]] const Queue& QueueOf(Scheduler::TimeBase base) const noexcept {
        return base == Scheduler::TimeBase::Game ? game_ : unscaled_;
    }

    Runtime& runtime_;
    int hook_ = 0;
    Queue game_;
    Queue unscaled_;
};

}  // namespace engine
