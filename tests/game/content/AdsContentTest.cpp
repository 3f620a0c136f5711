// The ad layer as shipped: the loading scene starts it, the splash hook makes the launch's
// app-open attempt, and the game scene's second find plays the celebration and then asks for
// the interstitial, with each shipped ad profile.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "game/ads/Advertisements.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/CustomAppLovin.h"
#include "game/ads/LoadToShowAds.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/AdProfile.h"
#include "sdk/ads/MobileAds.h"
#include "tests/support/ConsentAnswered.h"

using namespace engine;

namespace {

// Runs the test body once per shipped ad profile, on the real content at 0.05 s a step. The
// content folder and the selected ad profile are set for the whole process, so TearDown puts both
// back; otherwise a later test would start with this one's.
class AdsShipped : public ::testing::TestWithParam<const char*> {
protected:
    // The profile is selected and the consent answered before the hooks and the first scene run,
    // so the ad start-up meets both as settled. A failed assertion here skips the test body, but
    // TearDown still runs.
    void SetUp() override {
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        std::string error;
        auto profile = sdk::AdProfile::Load(GetParam(), error);
        ASSERT_TRUE(profile) << error;
        sdk::AdProfile::Select(*profile);
        world = std::make_unique<engine::testing::TestWorld>(0.05);
        ASSERT_TRUE(SceneDocuments::Install());
        lumora_test::AnswerConsent();
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
    }
    void TearDown() override {
        world.reset();
        sdk::AdProfile::Select(std::nullopt);
        ContentFolder::Set({});
    }
    std::unique_ptr<engine::testing::TestWorld> world;
};

TEST_P(AdsShipped, TheLoadingSceneStartsTheAdsAndTheSecondFindAsksForTheInterstitialAfterTheCelebration) {
    const std::string name = GetParam();
    // Only "fill" and "no-fill" have a fixed outcome. For "flaky" and "slow" the later checks
    // compare the run with what the facade reported instead.
    const bool fills = name == "fill";
    ASSERT_TRUE(world->RunUntil([] { return !LevelManager::itemFinds.empty(); }, 10));
    auto* ads = Quenby::Ads::Advertisements::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(ads->selectedAdvertiser, nullptr) << "the start-up made the wrapper";
    // The launch's one app-open attempt came from the loading progress after 5 s of game time.
    if (fills || name == "no-fill") {
        EXPECT_EQ(sdk::MobileAds::Current().showsStarted(), fills ? 1 : 0);
    }
    if (name == "slow") {
        EXPECT_EQ(sdk::MobileAds::Current().showsStarted(), 0) << "loaded only after the loading ended";
    }
    EXPECT_TRUE(world->log().Contains(LogLevel::Info, "AOA loaded from Advertisements (Quenby.Ads.CustomAppOpenAdmob)"));
    if (fills) {
        EXPECT_EQ(sdk::AdMediation::Current().banner().where, sdk::BannerPlacement::BottomCenter);
    }
    world->RunFor(4);

    auto* spawner = Object::FindObjectOfType<SpawnLevelManager>();
    ASSERT_TRUE(spawner && spawner->buttonPickItem && spawner->CurrentLevel);
    LevelManager* level = spawner->CurrentLevel.Get();
    auto* celebration = LoadToShowAds::Instance();
    ASSERT_NE(celebration, nullptr);
    // Read before the finds, since the pause and the number of shows below are both measured
    // against it.
    const bool available = ads->IsInterstitialAvailable();
    if (fills || name == "no-fill") {
        EXPECT_EQ(available, fills);
    }
    for (int find = 0; find < 2; ++find) {
        spawner->buttonPickItem->onClick.Invoke();
        world->RunFor(2);
    }
    // Either the line is logged and the flag is down (1 + 0), or the request is still open and
    // nothing is logged (0 + 1). A second request or none at all breaks the sum.
    EXPECT_EQ(world->log().Count(LogLevel::Info, "Show Ads inter") + (level->isShowAds ? 1 : 0), 1)
        << "the second find asked for one interstitial";
    // blockedWhilePaused starts true and can only fall, so it stays true when no pause comes;
    // paused tells the two cases apart.
    bool paused = false, blockedWhilePaused = true;
    ASSERT_TRUE(world->RunUntil(
        [&] {
            // The wait's condition doubles as a probe: each evaluation that finds the time scale
            // at 0 also checks the input block.
            if (Time::timeScale() == 0) {
                paused = true;
                blockedWhilePaused = blockedWhilePaused && celebration->blockRaycast->enabled();
            }
            return !level->isShowAds;
        },
        20))
        << "the closed callback came";
    // Two finds were made, yet the count is back at 0 once the ad has closed.
    EXPECT_EQ(level->itemFindAmount, 0);
    EXPECT_EQ(paused, available) << "the game pauses when the ad is shown, also one that fails to display";
    EXPECT_TRUE(blockedWhilePaused) << "input stays blocked while the ad is up";
    EXPECT_EQ(sdk::AdMediation::Current().showsStarted(sdk::AdFormat::Interstitial), available ? 1 : 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    world->RunFor(3);
    EXPECT_FALSE(celebration->blockRaycast->enabled()) << "input comes back once the celebration ends";
    for (const auto& entry : world->log().Entries())
        EXPECT_EQ(entry.message.find("sim-mediation-sdk-key"), std::string::npos) << entry.message;
    EXPECT_EQ(world->log().Count(LogLevel::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(AdsShipped, AdsShipped, ::testing::Values("fill", "no-fill", "flaky", "slow"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so "no-fill" becomes "no_fill".
                             std::string n = info.param;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

}  // namespace
