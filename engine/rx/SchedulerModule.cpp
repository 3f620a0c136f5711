#include "engine/rx/SchedulerModule.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

namespace detail {
enum class TimerState { Scheduled, Finished };

struct TimerEntry {
    double due = 0;
    double period = 0;
    bool repeats = false;
    TimerState state = TimerState::Scheduled;
    std::function<void()> action;
    EndCallbacks ends;
};

// Every way a timer ends (its last firing, a throw, a disposal, the world's end) comes here.
void Finish(TimerEntry& entry) {
    entry.state = TimerState::Finished;
    entry.ends.Run();
}
}  // namespace detail

namespace {

// Frame times are sums of deltas; a due time this close to now counts as reached.
constexpr double kEpsilon = 1e-9;

// Refers to its entry weakly: the list owns timers, a handle only cancels them.
class TimerHandle final : public IDisposable {
public:
    explicit TimerHandle(std::weak_ptr<detail::TimerEntry> entry) noexcept : entry_(std::move(entry)) {}
    void Dispose() override {
        if (auto e = entry_.lock()) detail::Finish(*e);
        entry_.reset();
    }
    [[nodiscard]] bool IsDisposed() const noexcept override {
        auto e = entry_.lock();
        return !e || e->state == detail::TimerState::Finished;
    }
    bool NotifyEnd(std::function<void()> onEnd) override {
        auto e = entry_.lock();
        if (e) return e->ends.AddOrRun(e->state == detail::TimerState::Finished, std::move(onEnd));
        if (onEnd) onEnd();
        return true;
    }

private:
    std::weak_ptr<detail::TimerEntry> entry_;
};

}  // namespace

SchedulerModule::SchedulerModule(Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime_.AddHook(FramePhase::Timers, [this] { RunPass(); });
}

SchedulerModule::~SchedulerModule() {
    runtime_.RemoveHook(hook_);
    // Dropping a timer's action may release subscriptions that cancel other timers; let those
    // find their entries intact instead of a list half destroyed.
    for (Queue* q : {&game_, &unscaled_}) {
        auto entries = std::move(q->entries);
        q->entries.clear();
        for (auto& e : entries) detail::Finish(*e);
        entries.clear();
    }
}

Disposable SchedulerModule::Add(Scheduler::TimeBase base, double dueSeconds, double periodSeconds, bool repeats,
                                std::function<void()> action) {
    if (std::isnan(dueSeconds) || (repeats && std::isnan(periodSeconds))) {
        Log::Error("A timer was given a time that is not a number; it is not scheduled");
        return {};
    }
    if (!action) return {};
    auto entry = std::make_shared<detail::TimerEntry>();
    entry->due = Now(base) + std::max(0.0, dueSeconds);
    entry->period = repeats ? periodSeconds : 0;
    entry->repeats = repeats;
    entry->action = std::move(action);
    QueueOf(base).entries.push_back(entry);
    return Disposable(std::make_shared<TimerHandle>(entry));
}

double SchedulerModule::Now(Scheduler::TimeBase base) const noexcept {
    return base == Scheduler::TimeBase::Game ? runtime_.time() : runtime_.unscaledTime();
}

std::size_t SchedulerModule::TimerCount(Scheduler::TimeBase base) const noexcept {
    const Queue& q = QueueOf(base);
    return q.entries.size();
}

void SchedulerModule::RunPass() {
    // Only the timers present when the pass began take part: those that callbacks add, to
    // either list, are appended beyond these counts and wait for the next pass.
    const std::size_t gameCount = game_.entries.size();
    const std::size_t unscaledCount = unscaled_.entries.size();
    Run(game_, runtime_.time(), gameCount);
    Run(unscaled_, runtime_.unscaledTime(), unscaledCount);
}

void SchedulerModule::Run(Queue& q, double now, std::size_t count) {
    bool sweep = false;
    // Reached by index: an addition may move the list.
    for (std::size_t i = 0; i < count; ++i) {
        detail::TimerEntry& e = *q.entries[i];
        if (e.state == detail::TimerState::Finished) {
            sweep = true;
            continue;
        }
        if (now + kEpsilon < e.due) continue;
        try {
            e.action();
        } catch (const std::exception& ex) {
            detail::Finish(e);
            Log::Exception(std::string("A timer callback threw and its timer is cancelled: ") + ex.what());
        } catch (...) {
            detail::Finish(e);
            Log::Exception("A timer callback threw an unknown error and its timer is cancelled");
        }
        if (e.state == detail::TimerState::Finished || !e.repeats) {
            detail::Finish(e);
            sweep = true;
            continue;
        }
        if (e.period <= 0) {
            e.due = now;
        } else {
            e.due += e.period;
            if (e.due <= now + kEpsilon) e.due += e.period * (std::floor((now + kEpsilon - e.due) / e.period) + 1);
        }
    }
    if (sweep) {
        // Finished entries are parked and dropped last: releasing an action can run arbitrary
        // destructors, which must not meet a list in the middle of being compacted.
        for (auto& e : q.entries)
            if (e->state == detail::TimerState::Finished) q.swept.push_back(std::move(e));
        std::erase(q.entries, nullptr);
    }
    q.swept.clear();
}

}  // namespace engine
