/*
 * Drives tweens through a stepped TestWorld and compares the values they write, their callbacks
 * and their handles with what the elapsed time should give. The fixture's helpers build linear
 * tweens on a float or on a box's scale, so an expected value is plain proportion: 0.25 s into a 1
 * s tween from 0 to 10 gives 2.5. A tween moves only when the world steps, and so most tests
 * create it, run some time and then check. The later tests cover ids, handles that outlive their
 * world, and memory use per frame.
 */
#include "engine/tween/TweenManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/AllocationCounter.h"

namespace {
using namespace engine;

// A world stepped by 50 ms frames, a float to tween and a box to move.
class TweenManagerTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the world has to stay first: Current() and
    // Create() below run with it in place.
    engine::testing::TestWorld world{0.05};
    TweenManager& tweens = TweenManager::Current();
    GameObject* box = GameObject::Create("Box");
    float value = 0;
    // Counts setter calls of tweens made by Value() only; completes is shared by Value() and
    // Scale().
    int writes = 0;
    int completes = 0;

    // The getter reads the live field, so the start value is whatever value holds when the tween
    // begins, not what it held at this call.
    Tween Value(float end, float duration) {
        return tweens
            .To<float>([this] { return value; },
                       [this](float v) {
                           value = v;
                           ++writes;
                       },
                       end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completes; });
    }
    Tween Scale(float end, float duration) {
        return tweens.TransformTo(box->transform(), TransformProperty::LocalScale, {end, end, end}, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completes; });
    }
    float ScaleX() const { return box->transform()->localScale().x; }
};

TEST_F(TweenManagerTest, MovesFromTheStartValueToTheEndOverItsDuration) {
    Tween t = Value(10, 1);
    world.RunFor(0.25);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    world.RunFor(0.75);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    // Runs on past the end to show that completion is not reported twice.
    world.RunFor(0.5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenManagerTest, DiesWithoutCompletingWhenItsOwnerIsDestroyed) {
    // Two kinds of owner: this tween is tied to the box through the transform it moves, the next
    // one through the target set by SetTarget. Both have to die with the box.
    Tween scale = Scale(2, 1);
    auto* marker = box->AddComponent<Component>();
    Tween owned = Value(10, 1).SetTarget(marker);
    world.RunFor(0.5);
    const int writesBefore = writes;

    Object::Destroy(box);
    world.Step();  // destroyed at the end of this frame, after the tweens moved once more
    world.RunFor(1.0);

    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(owned.IsActive());
    // The one extra write comes from the frame in which Destroy was called.
    EXPECT_EQ(writes, writesBefore + 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, KeepsRunningWhileItsOwnerIsInactive) {
    Scale(2, 1);
    world.RunFor(0.5);
    box->SetActive(false);
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    EXPECT_EQ(completes, 1);
}

// Time scale 0 gives the tween no elapsed time at all, so completing here cannot depend on time
// moving forward.
TEST_F(TweenManagerTest, ZeroDurationCompletesOnTheFirstUpdateEvenWhenTimeStandsStill) {
    world.runtime().SetTimeScale(0);
    Value(7, 0);
    world.Step();
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenManagerTest, TimeScaleZeroFreezesGameTimeButNotUnscaledTime) {
    float unscaled = 0;
    // SetUpdate(true) puts this tween on unscaled time: it reaches 5 during the frozen half second
    // and 10 after the next, while the game-time tween is still at 5.
    tweens.To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
    Value(10, 1);
    world.runtime().SetTimeScale(0);
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_NEAR(unscaled, 5.0f, 1e-4f);

    world.runtime().SetTimeScale(1);
    world.RunFor(0.5);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(unscaled, 10.0f);
}

TEST_F(TweenManagerTest, ReadsTheStartValueWhenItStartsRunningAfterItsDelay) {
    Value(10, 1).SetDelay(0.5f);
    world.RunFor(0.3);
    value = 6;  // changed by someone else while the tween waits
    // Stops at 0.45 s, just short of the 0.5 s delay, so nothing may have been written.
    world.RunFor(0.15);
    EXPECT_EQ(writes, 0);
    world.RunFor(0.55);
    // After 1.0 s the tween has run for half its duration, from 6 to 10: 6 + 4 * 0.5 = 8. A start
    // value read at creation would give 5.
    EXPECT_NEAR(value, 8.0f, 1e-4f);
}

TEST_F(TweenManagerTest, YoyoLoopsRunBackAndForthAndCountEachCycle) {
    int steps = 0;
    Value(10, 1).SetLoops(3, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    struct Sample {
        double at;
        float value;
    };
    // The second cycle runs from 10 down to 0, so 1.25 s gives 7.5; the third climbs again, and an
    // odd number of cycles ends at 10.
    const Sample samples[] = {{0.25, 2.5f}, {1.0, 10.0f}, {1.25, 7.5f}, {2.0, 0.0f}, {2.5, 5.0f}, {3.0, 10.0f}};
    double now = 0;
    for (const Sample& s : samples) {
        world.RunFor(s.at - now);
        now = s.at;
        EXPECT_NEAR(value, s.value, 1e-4f) << "at " << s.at << " s";
    }
    // The last cycle counts as a step too, besides completing the tween.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenManagerTest, RestartLoopsEndlesslyFromTheStart) {
    int steps = 0;
    Value(10, 1).SetLoops(-1).OnStepComplete([&] { ++steps; });
    world.RunFor(3.25);
    // Three full cycles and a quarter of the fourth: each cycle starts again from 0, giving 2.5.
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenManagerTest, KillStopsWhereItIsOrJumpsToTheEndWhenCompleting) {
    struct Case {
        bool complete;
        float value;
        int completes;
    };
    for (const Case& c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
        SCOPED_TRACE(c.complete ? "completing" : "not completing");
        // Both cases share the fixture's fields, and the tween takes its start from value, so what
        // the first case left behind is cleared.
        value = 0;
        completes = 0;
        Tween t = Value(10, 1);
        world.RunFor(0.5);
        t.Kill(c.complete);
        world.RunFor(1.0);
        EXPECT_NEAR(value, c.value, 1e-4f);
        EXPECT_EQ(completes, c.completes);
        EXPECT_FALSE(t.IsActive());
    }
}

// The first tween lasts one 0.05 s frame, so its OnComplete runs inside the first pass. There it
// adds a tween, which must wait for the next pass, and kills the victim, which was created after
// it and has not been reached yet.
TEST_F(TweenManagerTest, TweensMadeDuringThePassStartOnTheNextOneAndKilledOnesAreSkipped) {
    float later = 0, victim = 0;
    int victimWrites = 0;
    Tween victimTween;
    tweens.To<float>([] { return 0.0f; }, [](float) {}, 1, 0.05f).OnComplete([&] {
        tweens.To<float>([&] { return later; }, [&](float v) { later = v; }, 1, 1).SetEase(Ease::Linear);
        victimTween.Kill();
    });
    victimTween = tweens.To<float>([&] { return victim; },
                                   [&](float v) {
                                       victim = v;
                                       ++victimWrites;
                                   },
                                   1, 1);
    world.Step();
    EXPECT_FLOAT_EQ(later, 0.0f);
    EXPECT_EQ(victimWrites, 0);
    world.Step();
    // One frame of a 1 s tween from 0 to 1: 0.05 / 1.
    EXPECT_NEAR(later, 0.05f, 1e-4f);
    EXPECT_EQ(victimWrites, 0);
}

TEST_F(TweenManagerTest, RestartGoesBackToTheFirstStartValueAndWaitsOutTheDelayAgain) {
    // Without SetAutoKill(false) the finished tween would be gone, and there would be nothing to
    // restart.
    Tween t = Value(10, 1).SetDelay(0.5f).SetAutoKill(false);
    world.RunFor(2.0);
    ASSERT_TRUE(t.IsComplete());
    value = 3;
    t.Restart();
    // Restart() writes the first start value back at once, before any frame runs, replacing the 3
    // set from outside.
    EXPECT_FLOAT_EQ(value, 0.0f);
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(value, 0.0f);
    world.RunFor(0.5);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    world.RunFor(0.5);
    EXPECT_EQ(completes, 2);
}

// The two failures differ in effect: a throwing OnUpdate is logged and its tween still reaches 10
// and completes, while a throwing setter is logged once and ends its tween.
TEST_F(TweenManagerTest, ThrowingCallbacksAreLoggedAndAThrowingSetterEndsItsTween) {
    Value(10, 1).OnUpdate([] { throw std::runtime_error("update failed"); });
    Tween throwsOnSet = tweens.To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("set failed"); }, 1, 1);
    world.RunFor(1.0);
    EXPECT_TRUE(world.log().Contains(LogLevel::Exception, "update failed"));
    EXPECT_EQ(world.log().Count(LogLevel::Exception, "set failed"), 1);
    EXPECT_FALSE(throwsOnSet.IsActive());
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenManagerTest, BadSettingsAreReportedAndReplacedBySafeOnes) {
    // The value ends at 10 after a single frame: the negative duration acts as an instant one, and
    // the bad loop count does not keep the tween going.
    Value(10, -1).SetEase(static_cast<Ease>(77)).SetLoops(-4);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "duration must be a finite number"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "unknown ease"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "SetLoops takes -1"));
    world.Step();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
}

// Past the last positive id the count starts again at 1, stepping over the ids that tweens
// still running hold, so an id never overflows and never names two live tweens.
TEST_F(TweenManagerTest, IdsPastTheLastOneStartAgainAroundTheLiveOnes) {
    // Returns the previous last id, which is put back below so that later tweens carry on from
    // where the count was.
    const int before = TweenManager::SetLastIdForTesting(0);
    Tween early = Value(1, 100);
    TweenManager::SetLastIdForTesting(std::numeric_limits<int>::max() - 1);
    Tween last = Value(1, 100);
    // The count has just reached the largest int; going back to 1 would hit early, which is still
    // running, so next has to get another positive id.
    Tween next = Value(1, 100);
    TweenManager::SetLastIdForTesting(before);
    EXPECT_EQ(early.id(), 1);
    EXPECT_EQ(last.id(), std::numeric_limits<int>::max());
    EXPECT_GT(next.id(), 0);
    EXPECT_NE(next.id(), early.id());
    EXPECT_TRUE(tweens.KillUid(early.id()));
    EXPECT_FALSE(early.IsActive());
    EXPECT_TRUE(next.IsActive()) << "the early tween's id reached only the early tween";
    EXPECT_TRUE(last.IsActive());
}

TEST(TweenManagerWorlds, AHandleFromAnEarlierWorldNeverReachesALaterTween) {
    // Lives outside the block so that the handle outlasts the world its tween was made in.
    Tween old;
    {
        engine::testing::TestWorld first;
        old = TweenManager::Current().To<float>([] { return 0.0f; }, [](float) {}, 1, 1);
    }
    engine::testing::TestWorld second;
    float v = 0;
    Tween fresh = TweenManager::Current().To<float>([&] { return v; }, [&](float x) { v = x; }, 1, 1);
    // Has to do nothing to fresh: the ids differ across the two worlds, so the old handle cannot
    // match the new tween.
    old.Kill();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_NE(old.id(), fresh.id());
}

TEST(TweenManagerAllocation, ASteadyFrameWithAHundredTweensAllocatesNothing) {
    engine::testing::TestWorld world;
    auto& tweens = TweenManager::Current();
    // Sized once up front, because the tweens keep pointers to its elements and a growing vector
    // would move them.
    std::vector<float> values(50);
    int updates = 0;
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("Box " + std::to_string(i));
        tweens.TransformTo(go->transform(), TransformProperty::LocalScale, {2, 2, 2}, 0.5f).SetLoops(-1, LoopType::Yoyo);
        float* v = &values[static_cast<size_t>(i)];
        tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1, 0.3f)
            .SetLoops(-1)
            .OnUpdate([&updates] { ++updates; });
    }
    // Lets the tweens start before counting, so that one-time work in their first frames is not
    // measured.
    world.StepFrames(3);
    ASSERT_EQ(tweens.ActiveCount(), 100);

    {
        // Proves that the counter sees allocations at all; otherwise a count of zero below would
        // mean nothing.
        lumora_test::AllocationCounter probe;
        GameObject::Create("Probe");
        ASSERT_GT(probe.Count(), 0u) << "the allocation counter is not installed";
    }
    const int before = updates;
    lumora_test::AllocationCounter counter;
    world.StepFrames(60);
    EXPECT_EQ(counter.Count(), 0u);
    // Only the 50 float tweens have an OnUpdate, once a frame each: 50 * 60 = 3000 calls show that
    // the frames did real work.
    EXPECT_EQ(updates - before, 50 * 60);
}

}  // namespace
