/*
 * Checks the handle that tween calls return: empty handles, pausing, playing backwards, early
 * completion and changes made from inside the tween's own callbacks. The fixture tweens one float
 * linearly and counts completions. Tests step the world between calls on the handle, so the value
 * shows how much time the tween accepted.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenManager.h"

namespace {
using namespace engine;

class TweenTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world{0.05};
    float value = 0;
    int completes = 0;

    Tween Value(float end, float duration) {
        return TweenManager::Current()
            .To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completes; });
    }
};

TEST_F(TweenTest, AnEmptyHandleIgnoresEveryCall) {
    Tween none;
    // Setters on an empty handle must still return something chainable, so code need not test the
    // handle first.
    none.SetEase(Ease::OutBack).SetLoops(3).OnComplete([this] { ++completes; });
    none.Kill(true);
    none.Complete();
    none.Restart();
    none.PlayBackwards();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(none.id(), 0);
    EXPECT_FLOAT_EQ(none.Duration(), 0.0f);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, PauseHoldsItWhereItIsAndPlayGoesOn) {
    Tween t = Value(10, 1);
    world.RunFor(0.25);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    world.RunFor(1.0);
    // The paused second is not caught up later: 0.25 s before and 0.25 s after the pause add up to
    // half the way.
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    t.Play();
    world.RunFor(0.25);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
}

TEST_F(TweenTest, PlayingBackwardsReturnsToTheStartAndPausesThere) {
    // Keeps the finished tween alive, so that it can be played backwards from its end.
    Tween t = Value(10, 1).SetAutoKill(false);
    world.RunFor(1.0);
    ASSERT_TRUE(t.IsComplete());
    t.PlayBackwards();
    world.RunFor(0.25);
    EXPECT_NEAR(value, 7.5f, 1e-4f);
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    t.PlayForward();
    world.RunFor(0.5);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    // Arriving back at the start pauses the tween but does not count as a completion.
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CompleteJumpsToTheEndOfTheLastCycleEvenBeforeTheDelayEnds) {
    Tween t = Value(10, 1).SetDelay(5).SetLoops(2, LoopType::Yoyo);
    // The total covers both cycles but leaves out the delay of 5 s.
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(t.Duration(false), 1.0f);
    // The tween is still waiting, so Complete has to read its start value now and finds 4 rather
    // than 0.
    value = 4;
    t.Complete();
    EXPECT_FLOAT_EQ(value, 4.0f);  // a two-way trip ends where it began
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ACallbackMayKillOrReplaceItsOwnTween) {
    Tween t = Value(10, 1);
    int updates = 0;
    t.OnUpdate([&] {
        // Kills the tween while its own callback is running; the remaining frames of the half
        // second must not call it again.
        if (++updates == 2) t.Kill();
    });
    Tween replaced = Value(10, 0.1f);
    // The callback replaces itself while it runs, so the running one must stay valid until it
    // returns. The new one is not called for the same completion, which keeps the counter at 0.
    replaced.OnComplete([&] { replaced.OnComplete([&] { completes += 100; }); });
    world.RunFor(0.5);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
}

}  // namespace
