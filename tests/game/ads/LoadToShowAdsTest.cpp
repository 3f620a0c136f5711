// The celebration before the in-level interstitial: its timeline in game time.
#include "game/ads/LoadToShowAds.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "tests/support/UiFixture.h"
#include "engine/testing/TestWorld.h"

using engine::testing::TestWorld;

namespace {

// Checks the celebration's timeline on a canvas built by hand: Show blocks input at once, calls
// its completion after 1.2 game seconds and unblocks input after about 3. Since it all runs in
// game time, an ad that sets the time scale to 0 from the completion on also holds back the
// unblocking.
class AdsCelebration : public ::testing::Test {
protected:
    TestWorld world{0.05};
    LoadToShowAds* celebration = nullptr;
    void SetUp() override {
        engine::Canvas* canvas = lumora_test::MakeCanvas("Celebration", "GUI Effect", 50);
        celebration = canvas->gameObject()->AddComponent<LoadToShowAds>();
        celebration->bg = lumora_test::MakeImage(canvas->transform(), "Background", {0, 0}, {1080, 1920});
        celebration->awesomeImage = lumora_test::MakeImage(canvas->transform(), "Awesome", {0, 0}, {800, 400});
        celebration->blockRaycast = lumora_test::MakeImage(canvas->transform(), "Block", {0, 0}, {1080, 1920});
        // Starts disabled, so that finding it enabled after Show proves that Show did it.
        celebration->blockRaycast->SetEnabled(false);
        celebration->bg->color = {0, 0, 0, 0};
        celebration->awesomeImage->color = {1, 1, 1, 0};
    }
};

TEST_F(AdsCelebration, TwoCelebrationsHalfASecondApartBothComplete) {
    std::vector<double> completions;
    celebration->Show([&] { completions.push_back(engine::Time::timeAsDouble()); });
    EXPECT_TRUE(celebration->blockRaycast->enabled());
    world.RunFor(0.5);
    const double second = engine::Time::timeAsDouble();
    celebration->Show([&] { completions.push_back(engine::Time::timeAsDouble()); });
    world.RunFor(2);
    ASSERT_EQ(completions.size(), 2u);
    // Measured from zero, as the first Show comes before any step. The second completes near 0.5 +
    // 1.2 = 1.7 s, so overlapping runs keep their own timers and callbacks.
    EXPECT_NEAR(completions[0], 1.2, 0.06);
    EXPECT_NEAR(completions[1], second + 1.2, 0.06);
}

TEST_F(AdsCelebration, InputStaysBlockedWhileTheGameIsPausedAndReturnsThreeGameSecondsAfterTheStart) {
    bool done = false;
    celebration->Show([&] { done = true; });
    world.RunFor(1.25);
    EXPECT_TRUE(done);
    // An ad holds the time scale at 0: the rest of the celebration waits.
    engine::Time::SetTimeScale(0);
    world.RunFor(5);
    EXPECT_TRUE(celebration->blockRaycast->enabled());
    engine::Time::SetTimeScale(1);
    // 1.25 + 1.6 = 2.85 game seconds, just short of 3; the next 0.3 s reach 3.15. The five paused
    // seconds add nothing.
    world.RunFor(1.6);
    EXPECT_TRUE(celebration->blockRaycast->enabled());
    world.RunFor(0.3);
    EXPECT_FALSE(celebration->blockRaycast->enabled());
    EXPECT_NEAR(celebration->bg->color.a, 0.0f, 0.01f);
}

}  // namespace
