// App-open ads: the three-tier fallback, the four-hour expiry, the foreground return and the
// manager's switches.
#include "game/ads/AppOpenAdManager.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "game/framework/GameMessages.h"
#include "game/framework/GameUtils.h"
#include "game/framework/MessageRouter.h"
#include "game/framework/ServiceFactory.h"
#include "tests/support/AdsFixture.h"

using engine::LogLevel;
using engine::testing::TestWorld;
using lumora_test::AdsFixture;
using namespace std::chrono_literals;

namespace {

// A clock the test moves by hand; the previous one comes back afterwards.
struct HandClock {
    // Stands still until a test calls `Advance`, so an ad's age doesn't depend on how long the
    // test runs.
    std::shared_ptr<engine::FixedWallClock> clock =
        std::make_shared<engine::FixedWallClock>(std::chrono::system_clock::time_point(std::chrono::hours(480000)));
    // `Install` hands back the clock it replaces. Members are initialised in the order they are
    // declared, so `clock` must stay above this line.
    std::shared_ptr<engine::WallClock> previous = engine::WallClock::Install(clock);
    ~HandClock() { engine::WallClock::Install(previous); }
};

// One frame runs while paused so that the pause is seen, then three after the return, enough for
// an app-open ad to come up before the caller checks.
void ReturnToForeground(TestWorld& world) {
    engine::Application::SetPaused(true);
    world.Step();
    engine::Application::SetPaused(false);
    world.StepFrames(3);
}

struct TierCase {
    const char* name;
    // Outcomes of the successive loads, in order.
    std::vector<std::string> loads;
    bool testMode;
    // Units expected to be requested, in order and with no extra ones.
    std::vector<std::string> units;
    bool loaded;
};

class AdsAppOpenTiers : public ::testing::TestWithParam<TierCase> {};

// A failed load moves on to the next tier without waiting for a return to the foreground, and the
// third failure ends the chain.
TEST_P(AdsAppOpenTiers, LoadsFallThroughTheTiersAtOnceAndStopAfterTheThird) {
    TestWorld world{0.05};
    HandClock clock;
    sdk::AdProfile profile = AdsFixture::TestProfile();
    profile.appOpen.loads = GetParam().loads;
    // The scripted outcomes take precedence, as the first case fills in spite of this rate; a load
    // beyond the script can't fill.
    profile.appOpen.fillRate = 0;
    AdsFixture ads(world, profile);
    ads.appOpen->isTestAds = GetParam().testMode;
    ads.Start(false);
    world.RunFor(5);
    EXPECT_EQ(ads.appOpen->IsAppOpenAdAvailable(), GetParam().loaded);
    // The whole list is compared, so a fourth request within the 5 s would fail as surely as a
    // missing tier.
    EXPECT_EQ(sdk::MobileAds::Current().requestedUnits(), GetParam().units);
    for (size_t tier = 1; tier <= GetParam().units.size(); ++tier)
        EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Start request Open App Ads: Test " +
                                                             std::string(GetParam().testMode ? "True" : "False") +
                                                             "- Tier" + std::to_string(tier) + "- ID:"));
    // The return shows an ad if one was loaded. With none loaded it must not start the chain again
    // either, so the count stays at three.
    ReturnToForeground(world);
    world.RunFor(3);
    EXPECT_EQ(sdk::MobileAds::Current().showsStarted(), GetParam().loaded ? 1 : 0);
    if (!GetParam().loaded) {
        EXPECT_EQ(sdk::MobileAds::Current().requestedUnits().size(), 3u) << "no reload after three";
    }
}

const std::string kTest = Quenby::Ads::CustomAppOpenAdmob::kTestUnitId;

// In the second case aoa-1 fails and aoa-2 fills, so aoa-3 is never asked. Test mode still walks
// three tiers, but each one asks for the same test unit.
INSTANTIATE_TEST_SUITE_P(
    AdsAppOpen, AdsAppOpenTiers,
    ::testing::Values(TierCase{"first_tier_fills", {"fill"}, false, {"aoa-1"}, true},
                      TierCase{"second_tier_fills", {"no-fill", "fill"}, false, {"aoa-1", "aoa-2"}, true},
                      TierCase{"all_three_fail", {"no-fill", "no-fill", "no-fill"}, false, {"aoa-1", "aoa-2", "aoa-3"}, false},
                      TierCase{"test_mode_asks_the_test_unit", {"no-fill", "no-fill", "no-fill"}, true, {kTest, kTest, kTest}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsAppOpen, TheTestUnitHasThePublishedShape) {
    const std::string id = Quenby::Ads::CustomAppOpenAdmob::kTestUnitId;
    // An assertion rather than an expectation: a shorter string must end the test before `id[27]`
    // is read. With 38 characters, a slash at index 27 leaves 27 before it and 10 after.
    ASSERT_EQ(id.size(), 38u);
    EXPECT_EQ(id[27], '/');
}

TEST(AdsAppOpen, AfterADismissalTheNextLoadStartsAgainFromTheFirstTier) {
    TestWorld world{0.05};
    HandClock clock;
    sdk::AdProfile profile = AdsFixture::TestProfile();
    // The first load fails at aoa-1 and the second fills at aoa-2. The third, made after the
    // dismissal, must ask for aoa-1 again and not stay at the tier that last filled.
    profile.appOpen.loads = {"no-fill", "fill", "fill"};
    AdsFixture ads(world, profile);
    ads.Start(false);
    world.RunFor(3);
    Quenby::ServiceFactory::Instance().RegisterSingleton<Quenby::MessageRouter>();
    int closedMessages = 0;
    // The comparison adds 1 for a CLOSED message and 0 for the others, so a message about the ad
    // opening does not count.
    auto handler = engine::Callback<const Quenby::GameMessages::AppOpenAdMessage&>::From(
        [&](const Quenby::GameMessages::AppOpenAdMessage& m) { closedMessages += m.AppOpenAdState == Quenby::AppOpenAdState::CLOSED; });
    Quenby::GameUtils::AddHandler(handler);
    ReturnToForeground(world);
    EXPECT_TRUE(ads.appOpenWrapper()->isShowingAd);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "an app-open ad does not pause the game";
    world.RunFor(3);
    EXPECT_FALSE(ads.appOpenWrapper()->isShowingAd);
    EXPECT_EQ(closedMessages, 1);
    EXPECT_EQ(sdk::MobileAds::Current().requestedUnits(), (std::vector<std::string>{"aoa-1", "aoa-2", "aoa-1"}));
    // The handler holds a reference to the local `closedMessages`, so it must be taken off before
    // that variable goes out of scope.
    Quenby::GameUtils::RemoveHandler(handler);
}

struct ExpiryCase {
    const char* name;
    std::chrono::minutes age;
    bool shown;
};

class AdsAppOpenExpiry : public ::testing::TestWithParam<ExpiryCase> {};

// The age is measured on the wall clock. Moving that clock by hand ages the loaded ad without
// running game frames.
TEST_P(AdsAppOpenExpiry, AnAdIsShownOnlyBeforeFourHoursAndAnExpiredOneIsReplaced) {
    TestWorld world{0.05};
    HandClock clock;
    AdsFixture ads(world);
    ads.Start(false);
    world.RunFor(3);
    ASSERT_TRUE(ads.appOpen->IsAppOpenAdAvailable());
    clock.clock->Advance(GetParam().age);
    ReturnToForeground(world);
    // Leaves time for the return to end either in a show or in a replacement request.
    world.RunFor(0.2);
    EXPECT_EQ(sdk::MobileAds::Current().showsStarted(), GetParam().shown ? 1 : 0);
    if (!GetParam().shown) {
        // An expired ad is not shown late: the return spends itself on a new request, which starts
        // at the first tier. The replacement then needs a moment to load before the next return
        // can show it.
        EXPECT_EQ(sdk::MobileAds::Current().requestedUnits(), (std::vector<std::string>{"aoa-1", "aoa-1"}));
        world.RunFor(1);
        ReturnToForeground(world);
        EXPECT_EQ(sdk::MobileAds::Current().showsStarted(), 1) << "the fresh ad shows at the next return";
    }
}

// The limit is exclusive: 239 minutes still shows, while 240, exactly four hours, already counts
// as expired.
INSTANTIATE_TEST_SUITE_P(AdsAppOpen, AdsAppOpenExpiry,
                         ::testing::Values(ExpiryCase{"three_hours_fifty_nine", 239min, true},
                                           ExpiryCase{"four_hours", 240min, false},
                                           ExpiryCase{"a_day", 1440min, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ResumeCase {
    const char* name;
    bool rewarded;
};

class AdsAppOpenResume : public ::testing::TestWithParam<ResumeCase> {};

// Checks three returns: while the full-screen ad is up, half a second after it closes, and after
// the block has lifted. Only the last may bring an app-open ad.
TEST_P(AdsAppOpenResume, NoAppOpenAdComesBackWithinASecondOfAFullScreenAdClosing) {
    TestWorld world{0.05};
    HandClock clock;
    AdsFixture ads(world);
    ads.Start();
    world.RunFor(1);
    bool done = false;
    if (GetParam().rewarded) ads.ads->ShowRewardedVideo(1, [&](bool) { done = true; }, "CLICK_SHOW_HINT");
    else ads.ads->ShowInterstitial(1, [&] { done = true; }, "CLICK_NEXT_LEVEL", false, true);
    // Leaving and coming back while the ad is up brings no app-open ad.
    world.RunFor(1);
    ReturnToForeground(world);
    // The full-screen ad holds game time, so the scale coming back to 1 marks the moment it
    // closes.
    ASSERT_TRUE(world.RunUntil([] { return engine::Time::timeScale() == 1.0f; }, 4));
    world.RunFor(0.5);
    ReturnToForeground(world);
    EXPECT_EQ(sdk::MobileAds::Current().showsStarted(), 0);
    // Waits for both the request's callback and the end of the block; the flag can outlast the ad
    // itself.
    world.RunUntil([&] { return done && !ads.appOpen->ResumeFromAds; }, 3);
    world.RunFor(1.5);
    ReturnToForeground(world);
    EXPECT_EQ(sdk::MobileAds::Current().showsStarted(), 1);
}

INSTANTIATE_TEST_SUITE_P(AdsAppOpen, AdsAppOpenResume,
                         ::testing::Values(ResumeCase{"after_an_interstitial", false}, ResumeCase{"after_a_rewarded_video", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One full-screen ad at a time: the app returns to the foreground at every frame of the
// half-second delay before an accepted interstitial shows (30 frames of 1/60 s).
struct DelayRun {
    // The step is 1/60 s so that a return can be placed on each single frame of the delay; at 0.05
    // s there would be just ten positions.
    TestWorld world{1.0 / 60};
    HandClock clock;
    AdsFixture ads{world};
    // Frames in which both networks had a full-screen ad up; the tests expect 0.
    int overlapFrames = 0;
    int closed = 0;

    DelayRun() {
        ads.Start();
        world.RunFor(1);
        // An app-open ad has to be ready, otherwise its absence later would prove nothing about
        // the block.
        EXPECT_TRUE(ads.appOpen->IsAppOpenAdAvailable());
    }
    void Step() {
        world.Step();
        // The condition is a bool added as 0 or 1. It is sampled after each frame, so the tests
        // advance through this method while an overlap is possible.
        overlapFrames += sdk::AdMediation::Current().fullscreenShowing() && sdk::MobileAds::Current().showing();
    }
    void Request() { ads.ads->ShowInterstitial(1, [this] { ++closed; }, "CLICK_FIND_2_ITEM", false, true); }
    // Unlike `ReturnToForeground`, this counts overlap in the paused frame and runs no frame after
    // the return; the caller's next `Step` is the first one in the foreground.
    void Return() {
        engine::Application::SetPaused(true);
        Step();
        engine::Application::SetPaused(false);
    }
    void UntilClosed() {
        // Bounded at 400 frames, about 6.7 s, so a callback that never comes fails the caller's
        // check on `closed` and doesn't hang the test.
        for (int f = 0; f < 400 && closed == 0; ++f) Step();
    }
    // Once both are over, app-open ads come back as usual.
    void ExpectAppOpenAdsBack() {
        // A return can show an ad when the block is off, no app-open ad is up and a new one is
        // loaded. All three are awaited, for at most 600 frames or 10 s.
        for (int f = 0; f < 600 && (ads.appOpen->ResumeFromAds || sdk::MobileAds::Current().showing() ||
                                     !ads.appOpen->IsAppOpenAdAvailable());
             ++f)
            Step();
        ASSERT_FALSE(ads.appOpen->ResumeFromAds);
        // Compared with the count so far, because one of the callers has already shown an app-open
        // ad.
        const int shows = sdk::MobileAds::Current().showsStarted();
        ReturnToForeground(world);
        EXPECT_EQ(sdk::MobileAds::Current().showsStarted(), shows + 1);
    }
};

class AdsAppOpenDuringTheDelay : public ::testing::TestWithParam<int> {};

// The parameter is the number of frames between the accepted request and the return. Wherever the
// return falls, the interstitial must show exactly once, close once and leave the time scale at 1.
TEST_P(AdsAppOpenDuringTheDelay, AReturnWithinTheDelayBeforeAnInterstitialBringsNoAppOpenAdUnderIt) {
    DelayRun run;
    run.Request();
    ASSERT_EQ(run.closed, 0);
    for (int f = 0; f < GetParam(); ++f) run.Step();
    run.Return();
    run.UntilClosed();
    EXPECT_EQ(run.closed, 1);
    EXPECT_EQ(run.overlapFrames, 0);
    EXPECT_EQ(sdk::MobileAds::Current().showsStarted(), 0);
    EXPECT_EQ(sdk::AdMediation::Current().showsStarted(sdk::AdFormat::Interstitial), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    run.ExpectAppOpenAdsBack();
}

// The end of `Range` is exclusive, so this gives 0 to 30: from a return right after the request up
// to one 30 frames later, where the half second runs out.
INSTANTIATE_TEST_SUITE_P(AdsAppOpen, AdsAppOpenDuringTheDelay, ::testing::Range(0, 31),
                         [](const auto& info) { return "frame_" + std::to_string(info.param); });

// The consent dialog closing within the delay clears ResumeFromAds, so a return then brings the
// app-open ad up first: the interstitial whose delay ends under it is not shown over it.
TEST(AdsAppOpen, AnInterstitialWhoseDelayEndsUnderAnAppOpenAdClosesWithoutShowing) {
    DelayRun run;
    run.Request();
    // With the flag cleared nothing holds back the app-open ad on the return, although the
    // interstitial is already accepted and waiting.
    run.ads.appOpen->ResumeFromAds = false;
    run.Return();
    run.UntilClosed();
    // The callback still runs once although the interstitial never showed, so the code that asked
    // for it can go on.
    EXPECT_EQ(run.closed, 1);
    EXPECT_EQ(run.overlapFrames, 0);
    EXPECT_EQ(sdk::MobileAds::Current().showsStarted(), 1);
    EXPECT_EQ(sdk::AdMediation::Current().showsStarted(sdk::AdFormat::Interstitial), 0);
    EXPECT_TRUE(run.world.log().Contains(LogLevel::Error, "interstitial ad failed to display: FullscreenAdAlreadyShowing"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    run.ExpectAppOpenAdsBack();
}

// The two refusals differ: the interstitial runs its callback at once, while the rewarded request
// returns false and never calls back.
TEST(AdsAppOpen, WhileAnAppOpenAdIsUpNoInterstitialOrRewardedVideoGoesOverIt) {
    TestWorld world{0.05};
    HandClock clock;
    AdsFixture ads(world);
    ads.Start();
    ReturnToForeground(world);
    ASSERT_TRUE(ads.appOpenWrapper()->isShowingAd);
    EXPECT_FALSE(ads.ads->IsInterstitialAvailable());
    int closed = 0;
    ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_FIND_2_ITEM", false, true);
    EXPECT_EQ(closed, 1) << "refused: closed at once";
    EXPECT_FALSE(ads.ads->ShowRewardedVideo(1, [](bool) { ADD_FAILURE() << "refused requests never complete"; },
                                            "CLICK_SHOW_HINT"));
    // Runs past the app-open ad's end, so a refused request that had been queued instead of
    // dropped would show up in the counts.
    world.RunFor(3);
    EXPECT_EQ(sdk::AdMediation::Current().showsStarted(sdk::AdFormat::Interstitial), 0);
    EXPECT_EQ(sdk::AdMediation::Current().showsStarted(sdk::AdFormat::Rewarded), 0);
    EXPECT_FALSE(ads.appOpenWrapper()->isShowingAd);
    EXPECT_TRUE(ads.ads->IsInterstitialAvailable()) << "once it closed";
}

// Off counts as done: true is returned and the callback runs, with no wrapper made. The splash
// attempt relies on the same answer to stop trying.
TEST(AdsAppOpen, WithAppOpenAdsOffTheManagersShowCompletesAtOnceAndSaysYes) {
    TestWorld world{0.05};
    AdsFixture ads(world);
    ads.appOpen->enableAds = false;
    int closed = 0;
    EXPECT_TRUE(ads.appOpen->ShowAppOpenAd([&] { ++closed; }));
    EXPECT_EQ(closed, 1);
    ads.appOpen->Initialize();
    EXPECT_EQ(ads.appOpenWrapper(), nullptr);
}

// True means the show was accepted, not that the ad appeared. When the presentation then fails,
// the callback stays uncalled, so a caller can't wait on it alone.
TEST(AdsAppOpen, AFailedPresentationDropsTheAdLeavesTheShowStateAndCallsNoCallback) {
    TestWorld world{0.05};
    HandClock clock;
    sdk::AdProfile profile = AdsFixture::TestProfile();
    profile.appOpen.displays = {"fail"};
    AdsFixture ads(world, profile);
    ads.Start(false);
    world.RunFor(3);
    int closed = 0;
    ASSERT_TRUE(ads.appOpen->ShowAppOpenAd([&] { ++closed; }));
    world.RunFor(0.5);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(ads.appOpenWrapper()->isShowingAd);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Failed to present the ad (reason: "));
    EXPECT_EQ(sdk::MobileAds::Current().requestedUnits().size(), 2u) << "a new load at the current tier";
}

TEST(AdsAppOpen, WithoutAnAndroidEntryAppOpenAdsStayOffWithOneError) {
    TestWorld world{0.05};
    AdsFixture ads(world);
    // Removes the last settings entry, which this test takes to be the Android one; a new entry
    // added after it in the fixture would break the test.
    ads.appOpen->appOpenAdvertiserSettings.pop_back();
    ads.Start(false);
    // A second initialization must not repeat the error, hence the count of one below.
    ads.appOpen->Initialize();
    world.RunFor(3);
    EXPECT_EQ(world.log().Count(LogLevel::Error, "no Android app-open settings"), 1);
    // Missing settings answer false, unlike the switch being off, which answers true.
    EXPECT_FALSE(ads.appOpen->ShowAppOpenAd(nullptr));
    ReturnToForeground(world);
    EXPECT_TRUE(sdk::MobileAds::Current().requestedUnits().empty());
}

}  // namespace

namespace {

struct SplashCase {
    const char* name;
    bool enableAds;
    bool adLoaded;
    // True once an attempt has been accepted, which includes app-open ads being off; so it can be
    // true with 0 shows.
    bool done;  // didShowAoALoadingTime after the loading
    int shows;
};

class AdsSplash : public ::testing::TestWithParam<SplashCase> {};

// The loading code may report every frame; `ShowAOAIfLoadedInLoadingTime` itself waits for 5 s,
// spaces its attempts and stops after an accepted one.
TEST_P(AdsSplash, TheAttemptRunsFromFiveSecondsEveryHalfSecondUntilAShowIsAccepted) {
    TestWorld world{0.05};
    HandClock clock;
    sdk::AdProfile profile = AdsFixture::TestProfile();
    profile.appOpen.fillRate = GetParam().adLoaded ? 1 : 0;
    AdsFixture ads(world, profile);
    ads.appOpen->enableAds = GetParam().enableAds;
    ads.Start(false);
    // The loading scene reports its progress every frame for 7 s.
    double shownAt = -1;
    const int showsBefore = sdk::MobileAds::Current().showsStarted();
    while (engine::Time::timeAsDouble() < 7.0) {
        world.Step();
        ads.appOpen->ShowAOAIfLoadedInLoadingTime();
        // Keeps the first frame in which the count has risen; -1 means no show so far.
        if (shownAt < 0 && sdk::MobileAds::Current().showsStarted() > showsBefore) shownAt = engine::Time::timeAsDouble();
    }
    EXPECT_EQ(ads.appOpen->didShowAoALoadingTime, GetParam().done);
    EXPECT_EQ(sdk::MobileAds::Current().showsStarted(), GetParam().shows);
    if (GetParam().shows) {
        // The tolerance is about half a step of 0.05 s, so a show at 5.00 or 5.10 s would fail.
        EXPECT_NEAR(shownAt, 5.05, 0.026) << "the first report after 5.0 s";
    }
    if (GetParam().enableAds && !GetParam().adLoaded) {
        // From 5.05 s, at most one attempt every 0.5 s until 7 s.
        const int attempts = world.log().Count(LogLevel::Info, "AOA loaded from");
        // Attempts at about 5.05, 5.55, 6.05 and 6.55 s make four. A fifth is allowed because the
        // last step of the loop can end slightly past 7 s.
        EXPECT_GE(attempts, 4);
        EXPECT_LE(attempts, 5);
    }
}

// With nothing loaded no attempt is accepted, so the flag stays false and the attempts go on; with
// app-open ads off the first attempt settles it without a show.
INSTANTIATE_TEST_SUITE_P(AdsAppOpen, AdsSplash,
                         ::testing::Values(SplashCase{"ad_loaded", true, true, true, 1},
                                           SplashCase{"nothing_loaded", true, false, false, 0},
                                           SplashCase{"app_open_ads_off", false, true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
