/*
 * Checks delayed calls against both clocks by freezing game time while the world keeps stepping,
 * and checks that killing the handle cancels the call.
 */
#include "engine/tween/DOVirtual.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

namespace {
using namespace engine;

TEST(DOVirtual, ADelayedCallRunsOnUnscaledTimeUnlessToldOtherwise) {
    engine::testing::TestWorld world{0.05};
    int unscaled = 0, scaled = 0;
    DOVirtual::DelayedCall(0.5f, [&] { ++unscaled; });
    DOVirtual::DelayedCall(0.5f, [&] { ++scaled; }, false);
    // Set after both calls are scheduled, so the clock is consulted while they wait and not just
    // at creation.
    world.runtime().SetTimeScale(0);
    world.RunFor(0.45);
    // Nine frames make 0.45 s; the tenth reaches the delay of 0.5 s.
    EXPECT_EQ(unscaled, 0);
    world.RunFor(0.05);
    EXPECT_EQ(unscaled, 1);
    world.RunFor(1.0);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
}

TEST(DOVirtual, ADelayedCallKilledInTimeNeverRuns) {
    engine::testing::TestWorld world{0.05};
    int calls = 0;
    Tween t = DOVirtual::DelayedCall(0.2f, [&] { ++calls; });
    world.Step();
    t.Kill();
    world.RunFor(1.0);
    EXPECT_EQ(calls, 0);
}

}  // namespace
