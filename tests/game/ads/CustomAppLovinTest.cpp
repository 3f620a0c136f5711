// The mediation wrapper over the simulated SDK: show delay, pause, capping, retries, rewards.
#include "game/ads/CustomAppLovin.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "sdk/attribution/AttributionService.h"
#include "tests/support/AdsFixture.h"

using engine::LogLevel;
using engine::Time;
using engine::testing::TestWorld;
using lumora_test::AdsFixture;
using sdk::AdFormat;

namespace {

class AdsWrapper : public ::testing::Test {
protected:
    TestWorld world{0.05};
    AdsFixture ads{world};
};

TEST_F(AdsWrapper, AnInterstitialPausesHalfASecondOfRealTimeAfterTheRequestAndClosesOneGameSecondAfterTheAd) {
    ads.Start();
    int closed = 0;
    ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_NEXT_LEVEL", true, true);
    EXPECT_TRUE(ads.coverShown());
    // Half the game speed: the delay still counts real time.
    Time::SetTimeScale(0.5f);
    world.RunFor(0.45);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_TRUE(ads.appOpen->ResumeFromAds) << "from the accepted request: no app-open ad goes under it";
    world.RunFor(0.1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(ads.appOpen->ResumeFromAds);
    const float pausedAt = Time::time();
    world.RunFor(1.9);  // the ad is up for 2 s of real time; game time stands
    EXPECT_FLOAT_EQ(Time::time(), pausedAt);
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(world.RunUntil([] { return Time::timeScale() == 1.0f; }, 0.5));
    const float hiddenAt = Time::time();
    world.RunUntil([&] { return closed > 0; }, 3);
    EXPECT_EQ(closed, 1);
    EXPECT_NEAR(Time::time() - hiddenAt, 1.0, 0.06);
    EXPECT_FALSE(ads.appOpen->ResumeFromAds);
    EXPECT_FALSE(ads.coverShown());
    world.RunFor(3);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsWrapper, TheCappingIntervalCountsGameTimeOnly) {
    ads.Start();
    int closed = 0;
    ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_NEXT_LEVEL", false, true);
    ASSERT_TRUE(world.RunUntil([&] { return closed == 1; }, 5));
    const float cappedFrom = Time::time() - 1.0f;  // the interval starts when the ad closed
    world.RunUntil([&] { return ads.mediation().IsInterstitialReady("unit-inter"); }, 2);

    const int before = world.log().Count(LogLevel::Info, "Interstitial not available or not ready Capping-Time");
    ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_NEXT_LEVEL", false, true);
    EXPECT_EQ(closed, 2) << "a refused request closes at once";
    // Twenty seconds paused by another ad or a dialog count for nothing.
    Time::SetTimeScale(0);
    world.RunFor(20);
    Time::SetTimeScale(1);
    world.RunFor(28.5 - (Time::time() - cappedFrom));
    EXPECT_FALSE(ads.ads->IsInterstitialAvailable());
    ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_NEXT_LEVEL", false, true);
    EXPECT_EQ(closed, 3);
    EXPECT_EQ(world.log().Count(LogLevel::Info, "Interstitial not available or not ready Capping-Time"), before + 2);
    world.RunFor(30.2 - (Time::time() - cappedFrom));
    EXPECT_TRUE(ads.ads->IsInterstitialAvailable());
    ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_NEXT_LEVEL", false, true);
    EXPECT_EQ(closed, 3) << "accepted: the callback waits for the ad";
    world.RunUntil([&] { return closed == 4; }, 5);
    EXPECT_EQ(closed, 4);
}

TEST_F(AdsWrapper, ASecondRequestWithinTheShowDelayTakesTheFirstOnesPlace) {
    ads.Start();
    std::vector<int> closed;
    ads.ads->ShowInterstitial(1, [&] { closed.push_back(1); }, "CLICK_FIND_2_ITEM", false, true);
    world.RunFor(0.3);
    ads.ads->ShowInterstitial(1, [&] { closed.push_back(2); }, "CLICK_NEXT_LEVEL", false, true);
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the timer restarted with the second request";
    world.RunFor(6);
    EXPECT_EQ(closed, (std::vector<int>{2}));
    EXPECT_EQ(ads.mediation().showsStarted(AdFormat::Interstitial), 1);
}

struct RewardCase {
    const char* name;
    sdk::RewardTiming timing;
    bool earned;
};

class AdsRewarded : public ::testing::TestWithParam<RewardCase> {};

TEST_P(AdsRewarded, TheCompletionSaysWhetherTheRewardCameBeforeTheClose) {
    TestWorld world{0.05};
    sdk::AdProfile profile = AdsFixture::TestProfile();
    profile.reward = GetParam().timing;
    AdsFixture ads(world, profile);
    ads.Start();
    std::vector<bool> results;
    ASSERT_TRUE(ads.ads->ShowRewardedVideo(1, [&](bool ok) { results.push_back(ok); }, "CLICK_SHOW_HINT"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "a rewarded video pauses at once";
    EXPECT_TRUE(ads.appOpen->ResumeFromAds);
    ASSERT_TRUE(world.RunUntil([&] { return !results.empty(); }, 4));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(results, (std::vector<bool>{GetParam().earned}));
    EXPECT_TRUE(ads.appOpen->ResumeFromAds);
    world.RunFor(0.9);
    EXPECT_TRUE(ads.appOpen->ResumeFromAds);
    world.RunFor(0.2);
    EXPECT_FALSE(ads.appOpen->ResumeFromAds);
    world.RunFor(3);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(ads.wrapper()->IsRewardVideoAvailable()) << "the next video loads after the close";
}

INSTANTIATE_TEST_SUITE_P(AdsWrapper, AdsRewarded,
                         ::testing::Values(RewardCase{"reward_then_close", sdk::RewardTiming::BeforeClose, true},
                                           RewardCase{"close_then_reward", sdk::RewardTiming::AfterClose, false},
                                           RewardCase{"closed_early", sdk::RewardTiming::Never, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DisplayFailCase {
    const char* name;
    bool rewarded;
};

class AdsDisplayFailure : public ::testing::TestWithParam<DisplayFailCase> {};

TEST_P(AdsDisplayFailure, ResumesTheGameAndCompletesTheCallerAtOnce) {
    TestWorld world{0.05};
    sdk::AdProfile profile = AdsFixture::TestProfile();
    profile.interstitial.displays = {"fail"};
    profile.rewarded.displays = {"fail"};
    AdsFixture ads(world, profile);
    ads.Start();
    int closed = 0;
    std::vector<bool> results;
    if (GetParam().rewarded) ASSERT_TRUE(ads.ads->ShowRewardedVideo(1, [&](bool ok) { results.push_back(ok); }, "CLICK_SHOW_HINT"));
    else ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_RESTART", true, false);
    ASSERT_TRUE(world.RunUntil([&] { return closed + static_cast<int>(results.size()) > 0; }, 2));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(ads.appOpen->ResumeFromAds);
    EXPECT_FALSE(ads.coverShown()) << "the cover goes whatever autoDisableLoading said";
    if (GetParam().rewarded) EXPECT_EQ(results, (std::vector<bool>{false}));
    else EXPECT_EQ(world.log().Count(LogLevel::Error, "interstitial ad failed to display: DisplayFailed"), 1);
    world.RunFor(3);
    EXPECT_EQ(closed + static_cast<int>(results.size()), 1);
}

INSTANTIATE_TEST_SUITE_P(AdsWrapper, AdsDisplayFailure,
                         ::testing::Values(DisplayFailCase{"interstitial", false}, DisplayFailCase{"rewarded", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RetryCase {
    const char* name;
    AdFormat format;
};

class AdsRetry : public ::testing::TestWithParam<RetryCase> {};

// Game times at which the SDK was asked for a load of the format.
std::vector<double> LoadTimes(TestWorld& world, AdFormat format, double seconds, int& seen) {
    std::vector<double> times;
    const double end = Time::timeAsDouble() + seconds;
    while (Time::timeAsDouble() < end) {
        world.Step();
        const int now = sdk::AdMediation::Current().loadsStarted(format);
        for (; seen < now; ++seen) times.push_back(Time::timeAsDouble());
    }
    return times;
}

TEST_P(AdsRetry, FailedLoadsBackOffTenTimesThenWaitForFocusWhichMakesOneMoreAttempt) {
    TestWorld world{0.1};
    sdk::AdProfile profile = AdsFixture::TestProfile();
    profile.interstitial.fillRate = profile.rewarded.fillRate = 0;
    AdsFixture ads(world, profile);
    ads.Start(false);
    int seen = 0;
    std::vector<double> times = LoadTimes(world, GetParam().format, 400, seen);
    ASSERT_EQ(times.size(), 10u);
    const double delays[] = {2, 4, 8, 16, 32, 64, 64, 64, 64};
    for (size_t k = 1; k < times.size(); ++k)
        EXPECT_NEAR(times[k] - times[k - 1], delays[k - 1] + 0.5, 0.15) << "between load " << k << " and " << k + 1;
    EXPECT_NEAR(times[9] - times[0], 318 + 9 * 0.5, 1.0);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, " reloading 1 in 2 sec"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, " reloading 10 in 64 sec"));

    EXPECT_TRUE(LoadTimes(world, GetParam().format, 300, seen).empty()) << "the budget of ten is spent";
    for (int focus = 1; focus <= 2; ++focus) {
        engine::Application::SetFocus(false);
        world.Step();
        engine::Application::SetFocus(true);
        EXPECT_EQ(LoadTimes(world, GetParam().format, 100, seen).size(), 1u) << "focus return " << focus;
    }
}

INSTANTIATE_TEST_SUITE_P(AdsWrapper, AdsRetry,
                         ::testing::Values(RetryCase{"interstitial", AdFormat::Interstitial},
                                           RetryCase{"rewarded", AdFormat::Rewarded}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWrapper, RefusedRequestsNeitherStackLoadsNorSpendTheRetryBudget) {
    world.SetStep(0.1);
    sdk::AdProfile profile = AdsFixture::TestProfile();
    profile.interstitial.fillRate = profile.rewarded.fillRate = 0;
    ads.mediation().SetProfile(profile);
    ads.Start(false);
    world.RunFor(1.0);  // the first loads of both formats have failed and wait out 2 s
    const int inter = ads.mediation().loadsStarted(AdFormat::Interstitial);
    const int rewarded = ads.mediation().loadsStarted(AdFormat::Rewarded);
    int closed = 0;
    for (int tap = 0; tap < 20; ++tap) {
        ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_NEXT_LEVEL", true, true);
        EXPECT_FALSE(ads.ads->ShowRewardedVideo(1, [](bool) { ADD_FAILURE() << "a refused request never completes"; },
                                                "CLICK_SHOW_HINT"));
    }
    EXPECT_EQ(closed, 20);
    EXPECT_TRUE(ads.noticeShown());
    EXPECT_EQ(ads.mediation().loadsStarted(AdFormat::Interstitial), inter);
    EXPECT_EQ(ads.mediation().loadsStarted(AdFormat::Rewarded), rewarded);
    EXPECT_EQ(ads.wrapper()->currentRetryInterstitial, 1);
    EXPECT_EQ(ads.wrapper()->currentRetryRewardedVideo, 1);
}

TEST_F(AdsWrapper, AFailedBannerIsMadeAgainAtTheBottomAfterTheBackOff) {
    world.SetStep(0.1);
    sdk::AdProfile profile = AdsFixture::TestProfile();
    profile.banner.fillRate = 0;
    ads.mediation().SetProfile(profile);
    ads.Start(false);
    int seen = 0;
    std::vector<double> times = LoadTimes(world, AdFormat::Banner, 20, seen);
    ASSERT_GE(times.size(), 4u);
    for (size_t k = 1; k < 4; ++k) EXPECT_NEAR(times[k] - times[k - 1], std::pow(2.0, k) + 0.5, 0.15);
    EXPECT_EQ(ads.mediation().banner().where, sdk::BannerPlacement::BottomCenter);
    EXPECT_EQ(ads.mediation().banner().background, "#000000FF");
}

TEST_F(AdsWrapper, WithoutAnAndroidEntryEveryFormatStaysOffAndRequestsCompleteAsNotAvailable) {
    ads.ads->advertisers[0].advertiserSettings[0].platform = Quenby::Ads::SupportedPlatforms::IOS;
    ads.Start(false);
    ads.wrapper()->InitializeAds(ads.ads->advertisers[0].advertiserSettings, false, false, false);
    world.RunFor(2);
    EXPECT_EQ(world.log().Count(LogLevel::Error, "has no Android ad settings"), 1);
    int closed = 0;
    ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_NEXT_LEVEL", true, true);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads.ads->ShowRewardedVideo(1, nullptr, "CLICK_SHOW_HINT"));
    EXPECT_TRUE(ads.noticeShown());
    EXPECT_FALSE(ads.ads->IsInterstitialAvailable());
    EXPECT_EQ(ads.mediation().loadsStarted(AdFormat::Interstitial), 0);
}

TEST_F(AdsWrapper, NeitherTheSdkKeyNorAUnitIdReachesTheLog) {
    ads.Start();
    ads.ads->ShowInterstitial(1, [] {}, "CLICK_NEXT_LEVEL", true, true);
    ads.ads->ShowRewardedVideo(1, [](bool) {}, "CLICK_SHOW_HINT");
    world.RunFor(10);
    engine::Application::SetPaused(true);
    world.Step();
    engine::Application::SetPaused(false);
    world.RunFor(5);
    EXPECT_EQ(ads.mediation().sdkKey(), "secret-sdk-key");
    for (const auto& entry : world.log().Entries())
        for (const char* secret : {"secret-sdk-key", "unit-inter", "unit-rewarded", "unit-banner", "aoa-1"})
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
    EXPECT_EQ(ads.wrapper()->lastImpression.AdUnitIdentifier.find("unit-"), std::string::npos);
    EXPECT_EQ(ads.wrapper()->lastImpression.NetworkName, "Simulated Network");
}

// The mediation SDK knows the player by the attribution service's device id, set before it
// initialises, so that the ad records join with the attribution ones.
TEST_F(AdsWrapper, TheMediationUserIdIsTheAttributionDeviceId) {
    const std::string device = sdk::attribution::AttributionService::Current().DeviceId();
    ASSERT_FALSE(device.empty());
    EXPECT_EQ(sdk::attribution::AttributionService::Current().DeviceId(), device) << "one id for the whole run";
    EXPECT_TRUE(ads.mediation().userId().empty());
    ads.Start();
    EXPECT_TRUE(ads.mediation().IsInitialized());
    EXPECT_EQ(ads.mediation().userId(), device);
    // Another install (a new world) is another device.
    std::string other;
    {
        TestWorld second;
        other = sdk::attribution::AttributionService::Current().DeviceId();
    }
    EXPECT_NE(other, device);
}

}  // namespace
