/*
 * Covers the LeanTween calls as game code uses them: pop-ins during a pause, counters replaced
 * halfway, delayed calls and cancelling by id or by game object. The fixture supplies a panel and
 * a completion counter that callbacks increment. Tests keep either the integer id or the
 * descriptor, step the world, and then check both the written values and whether callbacks ran.
 */
#include "engine/tween/LeanTween.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenManager.h"

namespace {
using namespace engine;

class LeanTweenTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world{0.05};
    GameObject* panel = GameObject::Create("Panel");
    int done = 0;
};

TEST_F(LeanTweenTest, APopInOnUnscaledTimeOvershootsAndLandsOnOneWhileTheGameIsPaused) {
    panel->transform()->SetLocalScale(Vector3::zero());
    LeanTween::scale(panel, Vector3::one(), 0.5f)
        .setEase(Ease::OutBack)
        .setIgnoreTimeScale(true)
        .setOnComplete([this] { ++done; });
    world.runtime().SetTimeScale(0);
    float peak = 0;
    // Ten frames of 0.05 s fill the 0.5 s duration exactly. Stepping singly is what lets the peak
    // be seen, since the final value alone would hide the overshoot.
    for (int i = 0; i < 10; ++i) {
        world.Step();
        peak = std::max(peak, panel->transform()->localScale().x);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(panel->transform()->localScale(), Vector3::one());
    EXPECT_EQ(done, 1);
}

TEST_F(LeanTweenTest, ANewCancellableRequestStopsTheOldOneWhereItIs) {
    float shown = 0;
    int id = LeanTween::value(0.0f, 100.0f, 1).setEase(Ease::Linear).setOnUpdate([&](float v) { shown = v; }).setOnComplete([this] { ++done; }).id;
    world.RunFor(0.5);
    LeanTween::cancel(id);
    world.Step();
    // Cancelling leaves the last written value in place, neither finishing at 100 nor returning to
    // 0.
    EXPECT_NEAR(shown, 50.0f, 1e-3f);

    id = LeanTween::value(100.0f, 0.0f, 1).setEase(Ease::Linear).setOnUpdate([&](float v) { shown = v; }).id;
    world.RunFor(0.25);
    EXPECT_NEAR(shown, 75.0f, 1e-3f);
    EXPECT_EQ(done, 0);

    // With the second argument true the end value is written inside the call, so no step is needed
    // before the check.
    LeanTween::cancel(id, true);
    EXPECT_FLOAT_EQ(shown, 0.0f);
}

TEST_F(LeanTweenTest, AnIdOfAFinishedTweenCancelsNothingLater) {
    int oldId = LeanTween::delayedCall(0.1f, [] {}).id;
    world.RunFor(0.5);
    LTDescr later = LeanTween::moveLocal(panel, {5, 0, 0}, 1);
    // Ids must not be reused for later tweens: game code may hold an old id long after its tween
    // has ended, and cancelling it must not hit the new move.
    LeanTween::cancel(oldId);
    EXPECT_TRUE(later.tween().IsActive());
    EXPECT_NE(later.id, oldId);
}

TEST_F(LeanTweenTest, CancellingAGameObjectStopsTheTweensOfItAndItsComponents) {
    GameObject* other = GameObject::Create("Other");
    float v = 0;
    LTDescr scale = LeanTween::scale(panel, {2, 2, 2}, 1);
    LTDescr value = LeanTween::value(panel, 0.0f, 1.0f, 1).setOnUpdate([&](float x) { v = x; });
    LTDescr call = LeanTween::delayedCall(panel, 1, [this] { ++done; });
    LTDescr elsewhere = LeanTween::rotate(other, {0, 0, 90}, 1);
    world.Step();
    LeanTween::cancel(panel);
    EXPECT_FALSE(scale.tween().IsActive());
    EXPECT_FALSE(value.tween().IsActive());
    EXPECT_FALSE(call.tween().IsActive());
    EXPECT_TRUE(elsewhere.tween().IsActive());
    // Runs past the delayed call's one second, so a call that survived the cancel would show up in
    // the counter.
    world.RunFor(1.0);
    EXPECT_EQ(done, 0);
}

TEST_F(LeanTweenTest, ADelayedCallFollowsGameTimeUnlessToldToIgnoreIt) {
    int unscaled = 0;
    LeanTween::delayedCall(0.3f, [this] { ++done; });
    LeanTween::delayedCall(0.3f, [&] { ++unscaled; }).setIgnoreTimeScale(true);
    world.runtime().SetTimeScale(0);
    world.RunFor(1.0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(unscaled, 1);
    world.runtime().SetTimeScale(1);
    // The frozen second counted for nothing, so the full 0.3 s still has to pass in game time.
    world.RunFor(0.3);
    EXPECT_EQ(done, 1);
}

TEST_F(LeanTweenTest, AMissingGameObjectIsReportedAndNothingIsTweened) {
    LTDescr d = LeanTween::scale(static_cast<GameObject*>(nullptr), Vector3::one(), 1).setEase(Ease::Linear);
    // Id 0 stands for no tween, and the setter chained onto the empty descriptor must be harmless.
    EXPECT_EQ(d.id, 0);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "LeanTween.scale was given no game object"));
    world.Step();
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
}

}  // namespace
