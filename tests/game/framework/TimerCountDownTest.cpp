/*
 * Moves a hand-set clock and the test world forward together to check a countdown: which
 * remainders it reports, when it finishes, and what pausing, stopping or destroying it does. The
 * remainder comes from the clock, not from counting ticks, so the clock has to be moved before the
 * world runs. The same scheme drives a button whose label shows the time left. Two separate tests
 * check a switch that ties a value, a toggle and a sprite together.
 */
#include "game/framework/TimerCountDown.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/framework/BaseButtonCountDown.h"
#include "game/framework/ToggleSwitchSprite.h"
#include "tests/support/InstalledClock.h"

using namespace engine;
using namespace std::chrono;
using engine::testing::TestWorld;
using SimpleTimer::TimerCountDown;

namespace {

// A countdown whose clock moves by hand, one tick of the real-time scheduler per second.
class TimerCountDownTest : public ::testing::Test {
protected:
    TimerCountDown::DateTime now{};
    std::vector<long long> steps;  // remaining milliseconds
    int finishes = 0;
    TestWorld world{0.25};

    // The callbacks write into the fixture through this, so the timer must not outlive it. The
    // clock is a callback too, which lets a test move now under a running timer.
    std::unique_ptr<TimerCountDown> Make(TimerCountDown::TimeSpan length) {
        return std::make_unique<TimerCountDown>(
            [this] { return now; }, length,
            [this](TimerCountDown::TimeSpan left) { steps.push_back(duration_cast<milliseconds>(left).count()); },
            [this] { ++finishes; });
    }
    // One second of the world, the clock `late` past the whole second at the tick.
    void Second(milliseconds late) {
        // The lateness is taken off again after the tick, so it does not add up: with 10 ms each
        // time, a 3000 ms count sees 1010 and 2010 elapsed and reports 1990 and 990.
        now += seconds(1) + late;
        world.RunFor(1.0);
        now -= late;
    }
};

TEST_F(TimerCountDownTest, LateTicksReportLessAndTheThirdFinishesAThreeSecondCount) {
    auto timer = Make(seconds(3));
    timer->Start();
    EXPECT_EQ(timer->Status(), TimerCountDown::CountStatus::Counting);
    EXPECT_EQ(steps, (std::vector<long long>{3000}));
    Second(milliseconds(10));
    Second(milliseconds(10));
    EXPECT_EQ(steps, (std::vector<long long>{3000, 1990, 990}));
    EXPECT_EQ(finishes, 0);
    // At this tick 3010 ms have passed, so the remainder is -10: the timer finishes and reports no
    // step for it.
    Second(milliseconds(10));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(timer->Status(), TimerCountDown::CountStatus::Finished);
    Second(milliseconds(10));
    EXPECT_EQ(finishes, 1) << "the ticks ended with the finish";
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(TimerCountDownTest, ANegativeLengthFinishesAtOnceWithoutAStep) {
    auto timer = Make(seconds(-1));
    timer->Start();
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(timer->Status(), TimerCountDown::CountStatus::Finished);
}

struct LengthCase {
    const char* name;
    milliseconds length;
    // The steps reported, and after how many whole seconds the finish comes (0: at the start).
    std::vector<long long> steps;
    int finishAfter;
    friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }
};

class TimerCountDownLength : public TimerCountDownTest, public ::testing::WithParamInterface<LengthCase> {};

// Only a length below zero is over before it starts; a count of zero reports its zero and ends
// at the first tick, like any count whose remainder has gone below zero.
TEST_P(TimerCountDownLength, FinishesAtTheFirstTickPastItsEnd) {
    auto timer = Make(GetParam().length);
    timer->Start();
    // The check before each second catches an early finish. With 1500 ms the start reports 1500,
    // the first tick 500, and the second, at -500, finishes without a step; with 1000 ms the first
    // tick reports 0 and the count still goes on.
    for (int second = 0; second < GetParam().finishAfter; ++second) {
        EXPECT_EQ(finishes, 0) << "after " << second << " s";
        Second(milliseconds(0));
    }
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(timer->Status(), TimerCountDown::CountStatus::Finished);
    EXPECT_EQ(steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Lengths, TimerCountDownLength,
                         ::testing::Values(LengthCase{"JustBelowZero", milliseconds(-1), {}, 0},
                                           LengthCase{"Zero", milliseconds(0), {0}, 1},
                                           LengthCase{"OneSecond", milliseconds(1000), {1000, 0}, 2},
                                           LengthCase{"ASecondAndAHalf", milliseconds(1500), {1500, 500}, 2}),
                         [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST_F(TimerCountDownTest, TicksKeepComingWhileTheGameIsPausedAndStopEndsThem) {
    auto timer = Make(seconds(10));
    timer->Start();
    Time::SetTimeScale(0);
    Second(milliseconds(0));
    Second(milliseconds(0));
    EXPECT_EQ(steps.size(), 3u) << "real time, not game time";
    timer->Stop();
    Second(milliseconds(0));
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(timer->Status(), TimerCountDown::CountStatus::Counting) << "stopping changes no state";
}

TEST_F(TimerCountDownTest, AStartTimeInThePastShortensTheCount) {
    now = TimerCountDown::DateTime{} + seconds(100);
    // Built directly, since Make takes no start time. The count began at 96 s and the clock reads
    // 100, so 4 of its 10 seconds are gone although Start was not called.
    TimerCountDown timer([this] { return now; }, seconds(10), now - seconds(4), {}, {});
    EXPECT_EQ(duration_cast<seconds>(timer.timeGap()).count(), 6);
}

TEST_F(TimerCountDownTest, DestroyingTheTimerEndsItsTicks) {
    auto timer = Make(seconds(5));
    timer->Start();
    timer.reset();
    Second(milliseconds(0));
    // The one step is the start's own; a tick after the reset would have added a second.
    EXPECT_EQ(steps.size(), 1u);
}

struct FormatCase {
    const char* name;
    milliseconds remaining;
    const char* shown;
};

class CountDownFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CountDownFormat, ShowsMinutesAndSecondsCutDown) {
    EXPECT_EQ(BaseButtonCountDown::FormatTime(GetParam().remaining), GetParam().shown);
}

// Fractions are cut, not rounded, and minutes are those within the hour: 1:05:03 shows 05:03 and
// 1980 ms shows 00:01.
INSTANTIATE_TEST_SUITE_P(Times, CountDownFormat,
                         ::testing::Values(FormatCase{"HourIsDropped", hours(1) + minutes(5) + seconds(3), "05:03"},
                                           FormatCase{"FractionIsCut", milliseconds(1980), "00:01"},
                                           FormatCase{"Zero", milliseconds(0), "00:00"},
                                           FormatCase{"JustUnderAnHour", minutes(59) + seconds(59), "59:59"}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(BaseButtonCountDownTest, ANewCountDownStopsTheOldOneWhoseFinishNeverComes) {
    TestWorld world{0.5};
    auto clock = std::make_shared<FixedWallClock>(WallClock::TimePoint{});
    lumora_test::InstalledClock installed(clock);
    GameObject* go = GameObject::CreateUI("Button");
    auto* label = go->AddComponent<Text>();
    auto* button = go->AddComponent<BaseButtonCountDown>();
    button->txtTime = label;
    int completed = 0;
    button->actionComplete = [&completed] { ++completed; };

    button->CountDown(seconds(2), "Go");
    EXPECT_EQ(label->text(), "00:02");
    button->CountDown(seconds(5), "Ready");
    EXPECT_EQ(label->text(), "00:05");
    // Four of the five seconds pass, which is also beyond the end of the first, two-second count;
    // had its ticks gone on, it would have completed in this loop.
    for (int i = 0; i < 4; ++i) {
        clock->Advance(milliseconds(1000));
        world.RunFor(1.0);
    }
    EXPECT_EQ(label->text(), "00:01");
    EXPECT_EQ(completed, 0) << "the first countdown was replaced before its end";
    // Two more seconds are run because a remainder of exactly zero does not end a count: the fifth
    // leaves 0 and the sixth goes below it.
    for (int i = 0; i < 2; ++i) {
        clock->Advance(milliseconds(1000));
        world.RunFor(1.0);
    }
    EXPECT_EQ(label->text(), "Ready");
    EXPECT_EQ(completed, 1);
}

TEST(ToggleSwitchSpriteTest, WithoutAnImageNothingChanges) {
    TestWorld world;
    GameObject* go = GameObject::CreateUI("Switch");
    auto* sw = go->AddComponent<ToggleSwitchSprite>();
    // Set by hand to true so that a write of false by either call would show.
    sw->isOn = true;
    sw->UpdateValue(false);
    EXPECT_TRUE(sw->isOn);
    sw->UpdateSprite(false);
    EXPECT_TRUE(sw->isOn);
}

TEST(ToggleSwitchSpriteTest, WritingIsOnMovesTheToggleAndItsStreamReportsIt) {
    TestWorld world;
    GameObject* go = GameObject::CreateUI("Switch");
    auto* image = go->AddComponent<Image>();
    auto* toggle = go->AddComponent<Toggle>();
    auto* sw = go->AddComponent<ToggleSwitchSprite>();
    Sprite on("on", {0, 0, 1, 1});
    Sprite off("off", {0, 0, 1, 1});
    sw->targetImage = image;
    sw->onSprite = &on;
    sw->offSprite = &off;
    // Image and sprites are assigned before this step, which starts the component; the
    // subscription comes after it, so the list holds only what the two calls below give out.
    world.Step();
    std::vector<bool> seen;
    auto subscription = sw->Value().Subscribe([&seen](bool v) { seen.push_back(v); });
    sw->SetIsOn(false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(image->sprite.Get(), &off);
    // UpdateSprite gives out a value as well, which is where the true in the list comes from.
    sw->UpdateSprite(true);
    EXPECT_EQ(image->sprite.Get(), &on);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // The world outlives the list that the lambda holds by reference, so the subscription is ended
    // first.
    subscription.Dispose();
}

}  // namespace
