// The simulated ad-mediation SDK: answers after the profile's latencies, in order, on its thread.
#include "sdk/ads/AdMediation.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "engine/testing/TestWorld.h"

using engine::testing::TestWorld;
using sdk::AdEventKind;
using sdk::AdFormat;

namespace {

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
    std::mutex lock;
    std::vector<std::string> lines;
    std::vector<std::thread::id> threads;
    void Listen(sdk::AdMediation& m, AdFormat format) {
        const std::pair<AdEventKind, const char*> kinds[] = {
            {AdEventKind::Loaded, "loaded"},     {AdEventKind::LoadFailed, "load-failed"},
            {AdEventKind::Displayed, "shown"},   {AdEventKind::DisplayFailed, "display-failed"},
            {AdEventKind::Hidden, "hidden"},     {AdEventKind::RewardReceived, "reward"},
            {AdEventKind::RevenuePaid, "paid"},  {AdEventKind::Clicked, "clicked"}};
        for (auto [kind, name] : kinds)
            m.Subscribe(format, kind, [this, name = std::string(name)](const sdk::AdEvent& e) {
                std::lock_guard g(lock);
                lines.push_back(name + (e.kind == AdEventKind::LoadFailed || e.kind == AdEventKind::DisplayFailed
                                            ? std::string(":") + sdk::ErrorCodeName(e.error.code)
                                            : std::string()));
                threads.push_back(std::this_thread::get_id());
            });
    }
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
    for (auto id : journal.threads) EXPECT_NE(id, std::this_thread::get_id());
}

INSTANTIATE_TEST_SUITE_P(
    SdkAdMediation, SdkAdMediationReward,
    ::testing::Values(RewardCase{"reward_before_close", sdk::RewardTiming::BeforeClose, {"shown", "paid", "reward", "hidden"}},
                      RewardCase{"reward_after_close", sdk::RewardTiming::AfterClose, {"shown", "paid", "hidden", "reward"}},
                      RewardCase{"closed_early", sdk::RewardTiming::Never, {"shown", "paid", "hidden"}}),
    [](const auto& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(m.loadsStarted(AdFormat::Interstitial), 8);
}

TEST(SdkAdMediation, ShowingWithoutAReadyAdOrOverAnotherAdFailsToDisplay) {
    TestWorld world(0.1);
    auto& m = sdk::AdMediation::Current();
    m.SetProfile(Profile(false));
    Journal inter, rewarded;
    inter.Listen(m, AdFormat::Interstitial);
    rewarded.Listen(m, AdFormat::Rewarded);
    m.ShowInterstitial("nothing");
    m.InitializeSdk();
    world.RunFor(0.3);
    m.LoadInterstitial("unit-i");
    m.LoadRewardedAd("unit-r");
    world.RunFor(0.6);
    m.ShowInterstitial("unit-i");
    m.ShowRewardedAd("unit-r");
    world.RunFor(1.2);
    EXPECT_EQ(inter.Lines(), (std::vector<std::string>{"display-failed:AdNotReady", "loaded", "shown", "paid", "hidden"}));
    EXPECT_EQ(rewarded.Lines(), (std::vector<std::string>{"loaded", "display-failed:FullscreenAdAlreadyShowing"}));
}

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
