// The ad facade: its switches, the start-level gate, and the states before and after start-up.
#include "game/ads/Advertisements.h"

#include <gtest/gtest.h>

#include "engine/content/ContentFolder.h"
#include "game/screens/DialogManager.h"
#include "game/services/ConsentDialog.h"
#include "tests/support/AdsFixture.h"

using engine::LogLevel;
using engine::testing::TestWorld;
using lumora_test::AdsFixture;
using Quenby::Ads::SupportedAdvertisers;

namespace {

// Runs the facade, `ads.ads`, against simulated networks and checks what a caller sees: callbacks
// run, values returned, lines logged, loads counted. A request goes from the facade to the wrapper
// that `Initialize` makes; when there is no wrapper, or a switch or gate stops it, the facade
// answers by itself in the same call. Switches, stored preferences and network profiles are
// therefore mostly set before `Start` or `Initialize`, and time moves when a test runs the world.
// The parameterised suites repeat one scenario over a table of cases and take their readable names
// from its first field.
class AdsFacade : public ::testing::Test {
protected:
    TestWorld world{0.05};
    // Built from `world`, so it has to be declared after it; it is also destroyed first, while the
    // world still exists.
    AdsFixture ads{world};
};

// With ads off both callbacks have run by the time the calls return, so a caller is never left
// waiting and no wrapper is needed.
TEST_F(AdsFacade, WithAdsSwitchedOffEveryRequestCompletesAtOnceAndNothingStarts) {
    ads.ads->enableAds = false;
    ads.Start(false);
    world.RunFor(2);
    EXPECT_EQ(ads.wrapper(), nullptr);
    int closed = 0;
    std::vector<bool> results;
    ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_NEXT_LEVEL", true, true);
    // The return value is false even though the callback has already received true. A caller has
    // to take the reward from the callback and can't read false as a refusal here.
    EXPECT_FALSE(ads.ads->ShowRewardedVideo(1, [&](bool ok) { results.push_back(ok); }, "CLICK_SHOW_HINT"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_FALSE(ads.noticeShown());
    EXPECT_FALSE(ads.coverShown());
}

// Nothing calls `Start` here, so no wrapper exists. The two formats differ: the interstitial still
// runs its callback so the game can go on, while the rewarded request shows the notice and leaves
// its callback uncalled.
TEST_F(AdsFacade, BeforeStartUpAnInterstitialClosesAtOnceAndARewardedRequestShowsTheNotice) {
    int closed = 0;
    ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_NEXT_LEVEL", true, true);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads.ads->ShowRewardedVideo(1, [](bool) { ADD_FAILURE() << "no completion without a wrapper"; },
                                            "CLICK_SHOW_HINT"));
    EXPECT_TRUE(ads.noticeShown());
    // The notice takes itself down; no call hides it.
    world.RunFor(1.1);
    EXPECT_FALSE(ads.noticeShown());
}

struct GateCase {
    const char* name;
    int frontier;
    int startLevel;
    // True when the request passes the gate and reaches the wrapper, false when the facade closes
    // it itself.
    bool reachesWrapper;
};

class AdsStartLevel : public ::testing::TestWithParam<GateCase> {};

// The gate compares the stored unlock frontier with the remote start level, and an ad is allowed
// from equality upwards.
TEST_P(AdsStartLevel, TheUnlockFrontierBelowTheStartLevelClosesAtOnceWithoutAsking) {
    TestWorld world{0.05};
    AdsFixture ads(world);
    ads.Start();
    DataManager::SetLevelUnlockAmount(GetParam().frontier);
    FirebaseRemoteConfigManager::interstitialStartLevel = GetParam().startLevel;
    EXPECT_TRUE(ads.ads->IsInterstitialAvailable()) << "availability does not apply the start level";
    int closed = 0;
    // The level passed is not what the gate reads.
    ads.ads->ShowInterstitial(99, [&] { ++closed; }, "CLICK_FIND_2_ITEM", false, true);
    // This log line is the evidence that the request got past the gate; the callback count alone
    // would not tell a gated request from an ad that closed early.
    EXPECT_EQ(world.log().Contains(LogLevel::Info, "Interstitial loaded from Advertisements (Quenby.Ads.CustomAppLovin)"),
              GetParam().reachesWrapper);
    // Read before the world moves: a gated request has closed inside the call, while one with an
    // ad is still open. Five seconds later both stand at exactly one, so neither path drops or
    // repeats the callback.
    EXPECT_EQ(closed, GetParam().reachesWrapper ? 0 : 1);
    world.RunFor(5);
    EXPECT_EQ(closed, 1);
}

// Frontier 3 is below start 5, so that request closes at once; 3 against 3 passes, because
// equality is enough; 1 against 0 passes, so a start level of 0 holds nobody back.
INSTANTIATE_TEST_SUITE_P(AdsFacade, AdsStartLevel,
                         ::testing::Values(GateCase{"frontier_below_start", 3, 5, false},
                                           GateCase{"frontier_at_start", 3, 3, true},
                                           GateCase{"no_start_level", 1, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NetworkCase {
    const char* name;
    SupportedAdvertisers type;
    // Whether set-up logs the unknown-advertiser warning; having no wrapper does not by itself
    // imply it.
    bool warns;
};

class AdsNetwork : public ::testing::TestWithParam<NetworkCase> {};

// The cases are networks that end without a wrapper. `selectedAdvertiser` stays null for them, and
// an interstitial request must still close at once.
TEST_P(AdsNetwork, OnlyTheMediationNetworkGetsAWrapper) {
    TestWorld world{0.05};
    AdsFixture ads(world);
    ads.ads->typeAdvertiser = GetParam().type;
    ads.Start(false);
    world.RunFor(2);
    EXPECT_EQ(ads.wrapper(), nullptr);
    EXPECT_EQ(ads.ads->selectedAdvertiser, nullptr);
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "Quenby - Failed to Set up Mobile Ads - UnKnow type Advertiser"),
              GetParam().warns ? 1 : 0);
    int closed = 0;
    ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_NEXT_LEVEL", true, true);
    EXPECT_EQ(closed, 1);
}

// Admob is a known type and is passed over silently; None and IronSource fall under the warning.
INSTANTIATE_TEST_SUITE_P(AdsFacade, AdsNetwork,
                         ::testing::Values(NetworkCase{"admob", SupportedAdvertisers::Admob, false},
                                           NetworkCase{"none", SupportedAdvertisers::None, true},
                                           NetworkCase{"iron_source", SupportedAdvertisers::IronSource, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFacade, InitializeMakesTheWrapperInTheSameCallWorksOnceAndLogsEveryCall) {
    ads.ads->enableConsentFlow = true;  // the consent step goes on without waiting for an answer
    ads.ads->Initialize();
    // Checked before any frame runs, so a wrapper made a frame later would fail here.
    EXPECT_NE(ads.wrapper(), nullptr);
    EXPECT_EQ(ads.ads->selectedAdvertiser, ads.wrapper());
    ads.Start();
    ads.ads->Initialize();
    world.RunFor(1);
    // Two direct calls and the one through `Start` make three log lines, but the component and its
    // own initialization line appear once: repeated calls are logged and then change nothing.
    EXPECT_EQ(world.log().Count(LogLevel::Info, "Initialize Quenby.Ads.Advertisements"), 3);
    EXPECT_EQ(ads.host->GetComponents<Quenby::Ads::CustomAppLovin>().size(), 1u);
    EXPECT_EQ(world.log().Count(LogLevel::Info, " Start Initialization"), 1);
}

TEST_F(AdsFacade, AFailedBannerThroughTheFacadeIsAskedAgainUntilHidden) {
    world.SetStep(0.1);
    sdk::AdProfile profile = AdsFixture::TestProfile();
    // No banner load can succeed, so each request ends in the failure path being tested.
    profile.banner.fillRate = 0;
    ads.mediation().SetProfile(profile);
    ads.Start(false);
    world.RunFor(1);
    ads.ads->ShowBanner(Quenby::Ads::BannerPosition::TOP, Quenby::Ads::BannerType::Banner);
    world.RunFor(1.1);
    // Two failures within 1.1 s show that the facade asks again without waiting for a long
    // back-off.
    EXPECT_GE(world.log().Count(LogLevel::Info, "Banner failed to load -> trying another advertiser"), 2);
    EXPECT_FALSE(ads.ads->IsBannerOnScreen());
    world.RunFor(3.9);
    // Each failure asks once more at once; the wrapper's own retry gives way to that request.
    EXPECT_LE(ads.mediation().loadsStarted(sdk::AdFormat::Banner), 12) << "one load a failure, not two";
    ads.ads->HideBanner();
    // Gives a load already under way at the hide time to finish, so the count taken below is a
    // settled baseline.
    world.RunFor(1.1);
    EXPECT_EQ(world.log().Count(LogLevel::Info, "Stop Loading Banners"), 1);
    const int hidden = ads.mediation().loadsStarted(sdk::AdFormat::Banner);
    // Long enough for a delayed retry left over from before the hide to show itself as an extra
    // load.
    world.RunFor(120);
    EXPECT_EQ(ads.mediation().loadsStarted(sdk::AdFormat::Banner), hidden) << "no retry after the hide";
    EXPECT_FALSE(ads.mediation().banner().visible);
}

}  // namespace

namespace {

// The shipped dialog template, for the facade to open.
struct ShippedContent {
    ShippedContent() { engine::ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content"); }
    // The content folder is global state, so it is cleared for the tests that follow.
    ~ShippedContent() { engine::ContentFolder::Set({}); }
};

struct ConsentOpenCase {
    const char* name;
    bool flow;
    int canShow;  // stored "CAN_SHOW_CONSENT"; -1 leaves it unset
    bool opens;
};

class AdsConsentOpening : public ::testing::TestWithParam<ConsentOpenCase> {
protected:
    // Declared first: the folder is set before the world and the ad layer are built, and cleared
    // after they are gone.
    ShippedContent content;
    TestWorld world{0.05};
    AdsFixture ads{world};
};

// The dialog opens when the flow is on and the stored value is not 1. An open dialog stops game
// time, yet the wrapper is made and started within the same `Initialize` call.
TEST_P(AdsConsentOpening, TheDialogOpensOnlyWithTheFlowOnAndTheQuestionOpenAndTheWrapperStartsInTheSameCall) {
    const auto& c = GetParam();
    // The loading scene holds the dialog manager beside the ad layer.
    ASSERT_NE(ads.host->AddComponent<Quenby::DialogManager>(), nullptr);
    if (c.canShow >= 0) engine::PlayerPrefs::SetInt(Quenby::Ads::Advertisements::CAN_SHOW_CONSENT, c.canShow);
    ads.ads->enableConsentFlow = c.flow;
    ads.ads->Initialize();
    // `instance` is tested first because it may be empty in the cases where no dialog was opened.
    const bool open = ConsentDialog::instance && ConsentDialog::instance->activeInHierarchy();
    EXPECT_EQ(open, c.opens);
    EXPECT_EQ(engine::Time::timeScale(), c.opens ? 0.0f : 1.0f);
    EXPECT_NE(ads.wrapper(), nullptr) << "the facade does not wait for the answer";
    EXPECT_EQ(world.log().Count(LogLevel::Info, " Start Initialization"), 1);
}

// An unset value counts as 0, so a first run asks; a stored 1 keeps the dialog shut with the flow
// on, and with the flow off the unset value doesn't matter.
INSTANTIATE_TEST_SUITE_P(AdsFacade, AdsConsentOpening,
                         ::testing::Values(ConsentOpenCase{"FirstRun", true, -1, true},
                                           ConsentOpenCase{"StoredAsk", true, 0, true},
                                           ConsentOpenCase{"Answered", true, 1, false},
                                           ConsentOpenCase{"FlowOff", false, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConsentHandOverCase {
    const char* name;
    int stored;  // stored "ACCEPT_CONSENT"; -1 leaves it unset
    sdk::UserConsent seen;
};

class AdsConsentHandOver : public ::testing::TestWithParam<ConsentHandOverCase> {
protected:
    TestWorld world{0.05};
    AdsFixture ads{world};
};

// The answer is stored before `Start`, and both SDKs must report it afterwards.
TEST_P(AdsConsentHandOver, TheStoredAnswerReachesBothAdSdksBeforeTheyStart) {
    const auto& c = GetParam();
    if (c.stored >= 0) engine::PlayerPrefs::SetInt(std::string(ConsentDialog::ACCEPT_CONSENT), c.stored);
    // Marks the question as settled, so no dialog takes part in this test.
    engine::PlayerPrefs::SetInt(Quenby::Ads::Advertisements::CAN_SHOW_CONSENT, 1);
    std::vector<bool> personalised;
    // Subscribed before `Start`, or the first load could finish unseen and `front()` would
    // describe a later ad.
    sdk::AdMediation::Current().Subscribe(sdk::AdFormat::Interstitial, sdk::AdEventKind::Loaded,
                                          [&personalised](const sdk::AdEvent& e) { personalised.push_back(e.info.personalised); });
    ads.Start();
    EXPECT_EQ(sdk::AdMediation::Current().hasUserConsent(), c.seen);
    EXPECT_EQ(sdk::MobileAds::Current().hasUserConsent(), c.seen);
    // The very first interstitial the SDK served already follows the answer.
    ASSERT_FALSE(personalised.empty());
    // Unknown and Denied both have to give a non-personalised ad; Granted alone allows a
    // personalised one.
    EXPECT_EQ(personalised.front(), c.seen == sdk::UserConsent::Granted);
}

// Only 1 and 0 are answers. Another stored number, such as 7, is treated like no answer and not as
// a yes.
INSTANTIATE_TEST_SUITE_P(AdsFacade, AdsConsentHandOver,
                         ::testing::Values(ConsentHandOverCase{"Unanswered", -1, sdk::UserConsent::Unknown},
                                           ConsentHandOverCase{"Agreed", 1, sdk::UserConsent::Granted},
                                           ConsentHandOverCase{"Declined", 0, sdk::UserConsent::Denied},
                                           ConsentHandOverCase{"NonsenseValue", 7, sdk::UserConsent::Unknown}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
