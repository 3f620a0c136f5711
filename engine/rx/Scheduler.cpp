/*
 * Forwards each request to the SchedulerModule of whichever runtime is current at the call,
 * passing along only the time base.
 */
#include "engine/rx/Scheduler.h"

#include "engine/core/Runtime.h"
#include "engine/rx/SchedulerModule.h"

namespace engine {

Disposable Scheduler::Schedule(double dueSeconds, std::function<void()> action) const {
    // With repeats false the period is unused: the entry finishes after one run.
    return Runtime::Current().Module<SchedulerModule>().Add(base_, dueSeconds, 0, false, std::move(action));
}

Disposable Scheduler::SchedulePeriodic(double dueSeconds, double periodSeconds, std::function<void()> action) const {
    return Runtime::Current().Module<SchedulerModule>().Add(base_, dueSeconds, periodSeconds, true, std::move(action));
}

}  // namespace engine
