#include "engine/rx/SchedulerModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/Scheduler.h"
#include "engine/rx/SerialDisposable.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Frames in which each timer fired, by the world's frame count.
struct FireLog {
    std::vector<long long> frames;
    std::function<void()> Recorder() {
        return [this] { frames.push_back(Time::frameCount()); };
    }
};

SchedulerModule& Timers(testing::TestWorld& world) { return world.runtime().Module<SchedulerModule>(); }

TEST(SchedulerModule, PeriodicTimerKeepsItsGridAcrossUnevenSteps) {
    // 0.3 s frames (a frame may not exceed 1/3 s) never land on the 1 s grid.
    testing::TestWorld world(0.3);
    FireLog log;
    Scheduler::MainThread().SchedulePeriodic(1.0, 1.0, log.Recorder());

    world.StepFrames(14);  // due at 1, 2, 3, 4 s: reached at 1.2, 2.1, 3.0, 4.2 s

    // A schedule restarted from each late frame (1.2 s + 1 s ...) would fire at 4, 8, 12.
    EXPECT_THAT(log.frames, ElementsAre(4, 7, 10, 14));
}

TEST(SchedulerModule, FrameSpanningSeveralPeriodsFiresOnceAndMovesToTheNextDueTime) {
    testing::TestWorld world;
    FireLog log;
    Scheduler::MainThread().SchedulePeriodic(0.125, 0.125, log.Recorder());

    // Long frames first: each passes two or three due times (0.125 s apart).
    world.StepFrames(3, 0.3125);  // t = 0.3125, 0.625, 0.9375; next due after that: 1.0
    world.StepFrames(3, 0.0625);  // t = 1.0, 1.0625, 1.125

    // Catching up all missed ticks would repeat frames; restarting from the late frame would
    // skip t = 1.0 and fire at 1.0625 instead.
    EXPECT_THAT(log.frames, ElementsAre(1, 2, 3, 4, 6));
}

struct TimeScaleCase {
    const char* name;
    Scheduler scheduler;
    int ticksWhilePaused;
    friend void PrintTo(const TimeScaleCase& c, std::ostream* os) { *os << c.name; }
};

class SchedulerTimeScale : public ::testing::TestWithParam<TimeScaleCase> {};

TEST_P(SchedulerTimeScale, ZeroTimeScaleFreezesOnlyGameTime) {
    const auto& c = GetParam();
    testing::TestWorld world(0.25);
    int ticks = 0;
    c.scheduler.SchedulePeriodic(1.0, 1.0, [&ticks] { ++ticks; });

    world.RunFor(1.0);
    ASSERT_EQ(ticks, 1);
    Time::SetTimeScale(0);
    world.RunFor(3.0);
    EXPECT_EQ(ticks, 1 + c.ticksWhilePaused);

    Time::SetTimeScale(1);
    world.RunFor(1.0);
    EXPECT_EQ(ticks, 2 + c.ticksWhilePaused);
}

INSTANTIATE_TEST_SUITE_P(BothSchedulers, SchedulerTimeScale,
                         ::testing::Values(TimeScaleCase{"GameTime", Scheduler::MainThread(), 0},
                                           TimeScaleCase{"Unscaled", Scheduler::MainThreadIgnoreTimeScale(), 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SchedulerModule, TimerAddedDuringThePassStartsOnTheNextPass) {
    testing::TestWorld world;
    FireLog game, unscaled;
    // Added from a game-time callback, before this frame's unscaled list has run.
    Scheduler::MainThread().Schedule(0.0, [&] {
        Scheduler::MainThread().Schedule(0.0, game.Recorder());
        Scheduler::MainThreadIgnoreTimeScale().Schedule(0.0, unscaled.Recorder());
    });

    world.Step();
    EXPECT_THAT(game.frames, IsEmpty());
    EXPECT_THAT(unscaled.frames, IsEmpty());
    world.Step();
    EXPECT_THAT(game.frames, ElementsAre(2));
    EXPECT_THAT(unscaled.frames, ElementsAre(2));
}

TEST(SchedulerModule, TimerCancellingItselfStaysAliveUntilItsCallbackReturns) {
    testing::TestWorld world;
    auto self = std::make_shared<SerialDisposable>();
    std::vector<std::string> seen;
    // The callback reads its own captured text after cancelling: the sanitizer build would flag
    // a timer freed inside its own callback.
    self->SetDisposable(Scheduler::MainThread().SchedulePeriodic(
        0.0, 0.0, [self, &seen, text = std::string("a captured text long enough to live on the heap")] {
            self->Dispose();
            seen.push_back(text);
        }));

    world.StepFrames(3);

    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(Timers(world).TimerCount(Scheduler::TimeBase::Game), 0u);
}

TEST(SchedulerModule, CancellingOtherTimersDuringThePassSkipsThemFromThen) {
    testing::TestWorld world;
    FireLog early, late;
    Disposable earlyTimer = Scheduler::MainThread().SchedulePeriodic(0.0, 0.0, early.Recorder());
    Disposable lateTimer;
    Scheduler::MainThread().Schedule(0.0, [&] {
        earlyTimer.Dispose();  // already fired in this pass
        lateTimer.Dispose();   // not reached yet in this pass
    });
    lateTimer = Scheduler::MainThread().SchedulePeriodic(0.0, 0.0, late.Recorder());

    world.StepFrames(3);

    EXPECT_THAT(early.frames, ElementsAre(1));
    EXPECT_THAT(late.frames, IsEmpty());
    EXPECT_TRUE(earlyTimer.IsDisposed());
    EXPECT_EQ(Timers(world).TimerCount(Scheduler::TimeBase::Game), 0u);
}

TEST(SchedulerModule, DisposingAHandleTwiceOrAfterTheTimerRanIsHarmless) {
    testing::TestWorld world;
    int ran = 0;
    Disposable once = Scheduler::MainThreadIgnoreTimeScale().Schedule(0.5, [&ran] { ++ran; });
    world.RunFor(1.0);
    once.Dispose();
    once.Dispose();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(once.IsDisposed());
}

TEST(SchedulerModule, ThrowingCallbackIsLoggedAndEndsOnlyItsOwnTimer) {
    testing::TestWorld world;
    int throws = 0, other = 0;
    Scheduler::MainThread().SchedulePeriodic(0.0, 0.0, [&throws] {
        ++throws;
        throw std::runtime_error("broken tick");
    });
    Scheduler::MainThread().SchedulePeriodic(0.0, 0.0, [&other] { ++other; });

    world.StepFrames(3);

    EXPECT_EQ(throws, 1);
    EXPECT_EQ(other, 3);
    EXPECT_EQ(world.log().Count(LogLevel::Exception, "broken tick"), 1);
}

TEST(SchedulerModule, TimeThatIsNotANumberIsRefusedWithAnError) {
    testing::TestWorld world;
    int ran = 0;
    Disposable none = Scheduler::MainThread().Schedule(std::nan(""), [&ran] { ++ran; });
    world.StepFrames(2);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(none.IsDisposed());
    EXPECT_EQ(world.log().Count(LogLevel::Error, "not a number"), 1);
}

}  // namespace
}  // namespace engine
