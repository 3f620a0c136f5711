// The simulated ad-mediation SDK: answers after the profile's latencies, in order, on its thread.
#include "sdk/ads/AdMediation.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

#include "engine/testing/TestWorld.h"
#include "sdk/ads/MobileAds.h"

using engine::testing::TestWorld;
using sdk::AdEventKind;
using sdk::AdFormat;

namespace {

// Gives the tests fixed latencies to time their waits by: 0.2 s to initialise, 0.5 s to load and 1
// s on screen. The app-open format is not set here, so a test that depends on its latency sets it
// itself.
sdk::AdProfile Profile(bool worker) {
    sdk::AdProfile p;
    p.name = "test";
    p.worker = worker;
    p.initLatency = 0.2;
    p.showSeconds = 1.0;
    for (auto* f : {&p.interstitial, &p.rewarded, &p.banner}) f->loadLatency = 0.5;
    return p;
}

// Records every event of both full-screen formats as "<kind>" lines, with the thread it came on.
struct Journal {
    // Guards both vectors, because with a worker profile the events arrive on another thread than
    // the test's.
    std::mutex lock;
    std::vector<std::string> lines;
    std::vector<std::thread::id> threads;
    // Subscribes to all eight kinds for one format. The callbacks keep a pointer to this journal,
    // so it must stay in place for as long as events can be delivered.
    void Listen(sdk::AdMediation& m, AdFormat format) {
        const std::pair<AdEventKind, const char*> kinds[] = {
            {AdEventKind::Loaded, "loaded"},     {AdEventKind::LoadFailed, "load-failed"},
            {AdEventKind::Displayed, "shown"},   {AdEventKind::DisplayFailed, "display-failed"},
            {AdEventKind::Hidden, "hidden"},     {AdEventKind::RewardReceived, "reward"},
            {AdEventKind::RevenuePaid, "paid"},  {AdEventKind::Clicked, "clicked"}};
        for (auto [kind, name] : kinds)
            m.Subscribe(format, kind, [this, name = std::string(name)](const sdk::AdEvent& e) {
                std::lock_guard g(lock);
                // Only the two failures carry an error code, giving lines such as
                // "load-failed:NoFill"; the other kinds are recorded by name alone.
                lines.push_back(name + (e.kind == AdEventKind::LoadFailed || e.kind == AdEventKind::DisplayFailed
                                            ? std::string(":") + sdk::ErrorCodeName(e.error.code)
                                            : std::string()));
                threads.push_back(std::this_thread::get_id());
            });
    }
    // Returns a copy made under the lock, so the caller can compare it while events may still be
    // coming in.
    std::vector<std::string> Lines() {
        std::lock_guard g(lock);
        return lines;
    }
};

struct RewardCase {
    const char* name;
    sdk::RewardTiming timing;
    std::vector<std::string> events;
};

class SdkAdMediationReward : public ::testing::TestWithParam<RewardCase> {};

// Each wait lies just beyond or just short of a latency: 0.3 s covers the 0.2 s start, 0.4 s is
// too short for the 0.5 s load, a further 0.2 s completes it, and 1.2 s covers the 1 s show. The
// reward timing alone decides where "reward" stands relative to "hidden", or whether it comes at
// all.
TEST_P(SdkAdMediationReward, ARewardedShowReportsItsEventsInTheProfilesOrderOnTheSdkThread) {
    TestWorld world(0.1);
    auto& m = sdk::AdMediation::Current();
    sdk::AdProfile p = Profile(true);
    p.reward = GetParam().timing;
    m.SetProfile(p);
    Journal journal;
    journal.Listen(m, AdFormat::Rewarded);
    m.InitializeSdk();
    world.RunFor(0.3);
    ASSERT_TRUE(m.IsInitialized());
    m.LoadRewardedAd("unit-r");
    world.RunFor(0.4);
    EXPECT_FALSE(m.IsRewardedAdReady("unit-r")) << "the load takes 0.5 s of real time";
    world.RunFor(0.2);
    EXPECT_TRUE(m.IsRewardedAdReady("unit-r"));
    m.ShowRewardedAd("unit-r");
    EXPECT_FALSE(m.IsRewardedAdReady("unit-r")) << "a shown ad is used up";
    EXPECT_TRUE(m.fullscreenShowing());
    world.RunFor(1.2);
    EXPECT_FALSE(m.fullscreenShowing());
    std::vector<std::string> expected{"loaded"};
    expected.insert(expected.end(), GetParam().events.begin(), GetParam().events.end());
    EXPECT_EQ(journal.Lines(), expected);
    // The profile asks for a worker, so not one event may arrive on the thread running the test.
    for (auto id : journal.threads) EXPECT_NE(id, std::this_thread::get_id());
}

INSTANTIATE_TEST_SUITE_P(
    SdkAdMediation, SdkAdMediationReward,
    ::testing::Values(RewardCase{"reward_before_close", sdk::RewardTiming::BeforeClose, {"shown", "paid", "reward", "hidden"}},
                      RewardCase{"reward_after_close", sdk::RewardTiming::AfterClose, {"shown", "paid", "hidden", "reward"}},
                      RewardCase{"closed_early", sdk::RewardTiming::Never, {"shown", "paid", "hidden"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Four rounds use up the script. The first two loads fail as written, the third fills but its
// display is scripted to fail, and the fourth finds the script empty and falls back to a fill rate
// of 0, hence the last NoFill.
TEST(SdkAdMediation, ScriptedLoadsAndDisplaysComeFirstThenTheRates) {
    TestWorld world(0.1);
    auto& m = sdk::AdMediation::Current();
    sdk::AdProfile p = Profile(false);
    p.interstitial.loads = {"no-fill", "error", "fill"};
    p.interstitial.displays = {"fail"};
    p.interstitial.fillRate = 0;
    m.SetProfile(p);
    Journal journal;
    journal.Listen(m, AdFormat::Interstitial);
    m.InitializeSdk();
    world.RunFor(0.3);
    for (int i = 0; i < 4; ++i) {
        m.LoadInterstitial("unit-i");
        m.LoadInterstitial("unit-i");  // the same load, not a second one
        world.RunFor(0.6);
        if (m.IsInterstitialReady("unit-i")) {
            m.ShowInterstitial("unit-i");
            world.RunFor(0.2);
        }
    }
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"load-failed:NoFill", "load-failed:NetworkError", "loaded",
                                                         "display-failed:DisplayFailed", "load-failed:NoFill"}));
    // Four rounds of two calls give 8, although the journal holds only four load answers: the
    // counter includes calls that joined a load already running.
    EXPECT_EQ(m.loadsStarted(AdFormat::Interstitial), 8);
}

TEST(SdkAdMediation, ShowingWithoutAReadyAdOrOverAnotherAdFailsToDisplay) {
    TestWorld world(0.1);
    auto& m = sdk::AdMediation::Current();
    m.SetProfile(Profile(false));
    Journal inter, rewarded;
    inter.Listen(m, AdFormat::Interstitial);
    rewarded.Listen(m, AdFormat::Rewarded);
    // Shown before the SDK is initialised and with nothing loaded, which has to come back as
    // AdNotReady and not be silently dropped.
    m.ShowInterstitial("nothing");
    m.InitializeSdk();
    world.RunFor(0.3);
    m.LoadInterstitial("unit-i");
    m.LoadRewardedAd("unit-r");
    world.RunFor(0.6);
    m.ShowInterstitial("unit-i");
    // This ad is loaded and ready; it fails only because the interstitial is still on screen.
    m.ShowRewardedAd("unit-r");
    world.RunFor(1.2);
    EXPECT_EQ(inter.Lines(), (std::vector<std::string>{"display-failed:AdNotReady", "loaded", "shown", "paid", "hidden"}));
    EXPECT_EQ(rewarded.Lines(), (std::vector<std::string>{"loaded", "display-failed:FullscreenAdAlreadyShowing"}));
}

// The first banner is destroyed 0.2 s into its 0.5 s load and replaced under the same unit name.
// The final 0.6 s is long enough for both answers, so a count of 1 shows that the destroyed
// banner's answer was dropped and not just late.
TEST(SdkAdMediation, ABannerDestroyedBeforeItsAnswerGivesNone) {
    TestWorld world(0.1);
    auto& m = sdk::AdMediation::Current();
    m.SetProfile(Profile(false));
    int answers = 0;
    m.Subscribe(AdFormat::Banner, AdEventKind::Loaded, [&](const sdk::AdEvent&) { ++answers; });
    m.InitializeSdk();
    world.RunFor(0.3);
    m.CreateBanner("unit-b", sdk::BannerPlacement::TopCenter);
    world.RunFor(0.2);
    m.DestroyBanner("unit-b");
    m.CreateBanner("unit-b", sdk::BannerPlacement::BottomCenter);
    world.RunFor(0.6);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(m.banner().where, sdk::BannerPlacement::BottomCenter);
}

}  // namespace

namespace {

// The consent the app passes (none, yes, no) and what both simulated ad SDKs then report and serve.
struct ConsentCase {
    const char* name;
    // Otherwise 1 stands for yes and 0 for no.
    int answer;  // -1: the app passes nothing
    sdk::UserConsent seen;
    bool personalised;
    friend void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }
};

class SdkAdConsent : public ::testing::TestWithParam<ConsentCase> {};

// Requests one ad before the consent call and one after it, on both SDKs. All of them are still
// loading when the setting changes, so the first mark staying false shows that it is fixed at the
// request and not when the ad arrives.
TEST_P(SdkAdConsent, TheSettingIsRecordedAndMarksTheAdsRequestedAfterIt) {
    TestWorld world(0.1);
    auto& m = sdk::AdMediation::Current();
    auto& mobile = sdk::MobileAds::Current();
    sdk::AdProfile p = Profile(false);
    // Profile leaves this format alone; at 0.5 s, both app-open loads finish within the 0.7 s run
    // below.
    p.appOpen.loadLatency = 0.5;
    m.SetProfile(p);
    mobile.SetProfile(p);
    std::vector<bool> marks;
    m.Subscribe(AdFormat::Interstitial, AdEventKind::Loaded, [&marks](const sdk::AdEvent& e) { marks.push_back(e.info.personalised); });
    std::vector<bool> appOpenMarks;
    auto loadAppOpen = [&] {
        mobile.LoadAppOpenAd("aoa", sdk::ScreenOrientation::Portrait, {},
                             [&appOpenMarks](std::shared_ptr<sdk::AppOpenAd> ad, std::optional<sdk::AdError>) {
                                 // The ad pointer is null when a load fails, so only loaded ads
                                 // leave a mark.
                                 if (ad) appOpenMarks.push_back(ad->personalised());
                             });
    };
    m.InitializeSdk();
    world.RunFor(0.3);
    // An ad asked for before any answer is never personalised.
    m.LoadInterstitial("unit-a");
    loadAppOpen();
    // With -1 neither setter is called, so both SDKs must go on reporting Unknown.
    if (GetParam().answer >= 0) {
        m.SetHasUserConsent(GetParam().answer == 1);
        mobile.SetHasUserConsent(GetParam().answer == 1);
    }
    m.LoadInterstitial("unit-b");
    loadAppOpen();
    world.RunFor(0.7);
    EXPECT_EQ(m.hasUserConsent(), GetParam().seen);
    EXPECT_EQ(mobile.hasUserConsent(), GetParam().seen);
    EXPECT_EQ(marks, (std::vector<bool>{false, GetParam().personalised}));
    EXPECT_EQ(appOpenMarks, (std::vector<bool>{false, GetParam().personalised}));
}

INSTANTIATE_TEST_SUITE_P(SdkAdMediation, SdkAdConsent,
                         ::testing::Values(ConsentCase{"NoAnswer", -1, sdk::UserConsent::Unknown, false},
                                           ConsentCase{"Agreed", 1, sdk::UserConsent::Granted, true},
                                           ConsentCase{"Declined", 0, sdk::UserConsent::Denied, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A long run asks for an app-open ad every few minutes: the record of what was asked keeps only
// the newest requests, in order.
TEST(SdkMobileAds, TheRecordOfRequestedUnitsKeepsOnlyTheNewest) {
    TestWorld world(0.1);
    auto& mobile = sdk::MobileAds::Current();
    mobile.SetProfile(Profile(false));
    // Far more than the record can hold, and not a multiple of its limit. If the limit were 10,
    // there would be 35 requests and the record would run from aoa-25 to aoa-34.
    const size_t asked = sdk::MobileAds::kKeptRequests * 3 + 5;
    for (size_t i = 0; i < asked; ++i)
        mobile.LoadAppOpenAd("aoa-" + std::to_string(i), sdk::ScreenOrientation::Portrait, {},
                             [](std::shared_ptr<sdk::AppOpenAd>, std::optional<sdk::AdError>) {});
    world.RunFor(1);
    const auto& kept = mobile.requestedUnits();
    ASSERT_EQ(kept.size(), sdk::MobileAds::kKeptRequests);
    EXPECT_EQ(kept.front(), "aoa-" + std::to_string(asked - sdk::MobileAds::kKeptRequests));
    EXPECT_EQ(kept.back(), "aoa-" + std::to_string(asked - 1));
}

}  // namespace
