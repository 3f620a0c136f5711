/*
 * Checks the descriptor that LeanTween calls return: its setters act on the tween behind it, and
 * its update callback must take the type being tweened. Tests build value tweens, step the world
 * and compare what the callbacks received.
 */
#include "engine/tween/LTDescr.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "engine/tween/LeanTween.h"

namespace {
using namespace engine;

TEST(LTDescr, OnUpdateReceivesValuesOfTheTweensOwnType) {
    engine::testing::TestWorld world{0.05};
    Vector3 v3;
    Color c;
    Vector2 v2;
    LeanTween::value(Vector3{0, 0, 0}, Vector3{2, 4, 6}, 1).setEase(Ease::Linear).setOnUpdate([&](Vector3 v) { v3 = v; });
    LeanTween::value(Color::black(), Color::white(), 1).setEase(Ease::Linear).setOnUpdate([&](Color x) { c = x; });
    LeanTween::value(Vector2{0, 0}, Vector2{1, 1}, 1).setEase(Ease::Linear).setOnUpdate([&](Vector2 x) { v2 = x; });
    world.RunFor(0.5);
    EXPECT_NEAR(v3.z, 3.0f, 1e-4f);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    // Black and white are both opaque, so alpha must hold at 1 while the other channels move.
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_NEAR(v2.y, 0.5f, 1e-4f);
}

TEST(LTDescr, AnOnUpdateOfAnotherTypeIsReportedAndIgnored) {
    engine::testing::TestWorld world{0.05};
    int calls = 0;
    LeanTween::value(0.0f, 1.0f, 1).setOnUpdate([&](Color) { ++calls; });
    // The mismatch is logged when the setter is called, before any frame runs.
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "setOnUpdate"));
    world.RunFor(0.2);
    EXPECT_EQ(calls, 0);
}

TEST(LTDescr, SettersApplyToTheTweenItDescribes) {
    engine::testing::TestWorld world{0.05};
    float v = 0;
    int done = 0;
    LTDescr d = LeanTween::value(0.0f, 10.0f, 1).setDelay(0.5f).setEase(Ease::InQuad).setOnUpdate([&](float x) { v = x; });
    // Set through the stored descriptor after the chain has ended, which shows that the copy still
    // refers to the same tween.
    d.setOnComplete([&] { ++done; });
    world.RunFor(1.0);
    // One second less the delay of 0.5 leaves half the duration, so InQuad gives 10 * 0.25 = 2.5.
    EXPECT_NEAR(v, 10.0f * EaseValue(Ease::InQuad, 0.5f), 1e-4f);
    world.RunFor(0.5);
    EXPECT_EQ(done, 1);
}

}  // namespace
