// The mediation wrapper over the simulated SDK: show delay, pause, capping, retries, rewards.
#include "game/ads/CustomAppLovin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "sdk/attribution/AttributionService.h"
#include "tests/support/AdsFixture.h"

using engine::LogLevel;
using engine::Time;
using engine::testing::TestWorld;
using lumora_test::AdsFixture;
using sdk::AdFormat;
using sdk::AdFormatBehaviour;

namespace {

// Drives the ad wrapper through whole request cycles in a simulated world whose clock moves in
// fixed steps, and checks what the caller, the game clock, the SDK counters and the log show at
// each point. A test sets the ad profile or remote values first, then starts the ads, makes a
// request and steps the world until the effect is due. Real time and game time are kept apart
// throughout: the show delay runs on real time, while the capping interval and the wait before an
// interstitial's completion run on game time. The parameterised suites build their own world and
// ads, because their profile varies by case.
class AdsWrapper : public ::testing::Test {
protected:
    // Declared before the ads, which hold a reference to it, so it is built first and destroyed
    // last. The value is the length of one step in seconds, and therefore the precision of the
    // timing checks.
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
    // At half speed, 0.45 s of real time is 0.225 s of game time. The delay is due at 0.5 s real,
    // so the pause must still be absent here and present after the next 0.1 s. A delay counted in
    // game time would need a full real second and fail the later check.
    world.RunFor(0.45);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_TRUE(ads.appOpen->ResumeFromAds) << "from the accepted request: no app-open ad goes under it";
    world.RunFor(0.1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(ads.appOpen->ResumeFromAds);
    // Game time is sampled after the pause begins, so the comparison after 1.9 s of real time
    // shows that no step moved it.
    const float pausedAt = Time::time();
    world.RunFor(1.9);  // the ad is up for 2 s of real time; game time stands
    EXPECT_FLOAT_EQ(Time::time(), pausedAt);
    EXPECT_EQ(closed, 0);
    // The game resumes at scale 1, not at the 0.5 that was in force before the ad. About 0.05 s of
    // the ad is left here, so the limit of 0.5 s is ample.
    ASSERT_TRUE(world.RunUntil([] { return Time::timeScale() == 1.0f; }, 0.5));
    const float hiddenAt = Time::time();
    world.RunUntil([&] { return closed > 0; }, 3);
    EXPECT_EQ(closed, 1);
    // The completion is due one game second after the game resumes. The tolerance of 0.06 allows
    // for one step of 0.05 s.
    EXPECT_NEAR(Time::time() - hiddenAt, 1.0, 0.06);
    EXPECT_FALSE(ads.appOpen->ResumeFromAds);
    EXPECT_FALSE(ads.coverShown());
    // Further running shows that the completion is not repeated.
    world.RunFor(3);
    EXPECT_EQ(closed, 1);
}

// Game time moves by exact binary steps, so the boundary is checked to the frame: refused one
// step before the close plus the capping interval, accepted at it.
struct CappingCase {
    const char* name;
    // Seconds of game time, written to the remote config value before the ads start.
    int capping;
    double pausedBetween;  // seconds of real time at time scale 0 after the close
};
// GoogleTest finds this by its name and argument type, and prints the case name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const CappingCase& c, std::ostream* os) { *os << c.name; }

class AdsCapping : public ::testing::TestWithParam<CappingCase> {};

TEST_P(AdsCapping, AnInterstitialIsRefusedUntilExactlyTheCappingIntervalOfGameTimeAfterTheLastClosed) {
    // One eighth is exact in binary, so adding it up leaves no rounding error and the times below
    // can be compared with ASSERT_EQ. A step of 0.1 would drift and could put the boundary one
    // frame off.
    const double step = 0.125;
    TestWorld world{step};
    AdsFixture ads(world);
    FirebaseRemoteConfigManager::interstitialCappingTime = GetParam().capping;
    ads.Start();
    int closed = 0;
    ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_NEXT_LEVEL", false, true);
    // The request is accepted but the ad is not up until the show delay has passed. Waiting for
    // the pause first keeps the next wait, for scale 1, from succeeding before the ad has
    // appeared.
    ASSERT_TRUE(world.RunUntil([] { return Time::timeScale() == 0.0f; }, 1));
    ASSERT_TRUE(world.RunUntil([] { return Time::timeScale() == 1.0f; }, 5));
    // The interval is measured from the moment the game resumes, not from the completion, which
    // comes a game second later.
    const double hiddenAt = Time::timeAsDouble();
    // The next ad must be loaded before the boundary is tested. Otherwise the refusal below could
    // come from having no ad, and would say nothing about capping.
    ASSERT_TRUE(world.RunUntil([&] { return closed == 1 && ads.mediation().IsInterstitialReady("unit-inter"); }, 3));
    // Time spent paused by another ad or a dialog counts for nothing.
    Time::SetTimeScale(0);
    world.RunFor(GetParam().pausedBetween);
    Time::SetTimeScale(1);
    // With a capping of 5 s and a step of 0.125 s, the last refused frame is at hiddenAt + 4.875
    // and the first accepted one at hiddenAt + 5.
    const double boundary = hiddenAt + GetParam().capping;
    while (Time::timeAsDouble() < boundary - step) world.Step();
    ASSERT_EQ(Time::timeAsDouble(), boundary - step);
    EXPECT_FALSE(ads.ads->IsInterstitialAvailable());
    // A refused interstitial still runs its callback, inside the call itself, so the caller is
    // never left waiting and the count goes from 1 to 2 without a step.
    ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_NEXT_LEVEL", false, true);
    EXPECT_EQ(closed, 2) << "refused one step before the boundary: closed at once";
    world.Step();
    ASSERT_EQ(Time::timeAsDouble(), boundary);
    EXPECT_TRUE(ads.ads->IsInterstitialAvailable());
    ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_NEXT_LEVEL", false, true);
    EXPECT_EQ(closed, 2) << "accepted at the boundary: the callback waits for the ad";
    ASSERT_TRUE(world.RunUntil([&] { return closed == 3; }, 6));
    // Three callbacks came from two shows: the first ad and the one accepted at the boundary. The
    // refused request reached no ad.
    EXPECT_EQ(ads.mediation().showsStarted(AdFormat::Interstitial), 2);
}

// The paused case would fail if real time counted, as 20 of its 30 seconds would already be used
// up and the request one step before the boundary would be accepted. The last argument turns each
// case name into a test name, so names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AdsWrapper, AdsCapping,
                         ::testing::Values(CappingCase{"initial_thirty_seconds", 30, 0},
                                           CappingCase{"twenty_paused_seconds_count_for_nothing", 30, 20},
                                           CappingCase{"remote_five_seconds", 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second request comes at 0.3 s, which moves the show from 0.5 s to 0.8 s. At 0.6 s the game
// must therefore still be running. The callback of the replaced request is dropped: it runs
// neither at the replacement nor when the ad closes.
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
    // The value expected in the completion. A reward that comes after the close counts as not
    // earned, just like one that never comes.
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
    // The return value says whether the request was accepted; whether the reward was earned
    // arrives later through the callback.
    ASSERT_TRUE(ads.ads->ShowRewardedVideo(1, [&](bool ok) { results.push_back(ok); }, "CLICK_SHOW_HINT"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "a rewarded video pauses at once";
    EXPECT_TRUE(ads.appOpen->ResumeFromAds);
    ASSERT_TRUE(world.RunUntil([&] { return !results.empty(); }, 4));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(results, (std::vector<bool>{GetParam().earned}));
    // The flag outlasts the completion by about a second: it still holds 0.9 s later and is gone
    // at 1.1 s. Clearing it together with the completion would break the next two checks.
    EXPECT_TRUE(ads.appOpen->ResumeFromAds);
    world.RunFor(0.9);
    EXPECT_TRUE(ads.appOpen->ResumeFromAds);
    world.RunFor(0.2);
    EXPECT_FALSE(ads.appOpen->ResumeFromAds);
    world.RunFor(3);
    // In the late case the reward arrives after the completion has already said false, and it must
    // not produce a second completion.
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(ads.wrapper()->IsRewardVideoAvailable()) << "the next video loads after the close";
}

INSTANTIATE_TEST_SUITE_P(AdsWrapper, AdsRewarded,
                         ::testing::Values(RewardCase{"reward_then_close", sdk::RewardTiming::BeforeClose, true},
                                           RewardCase{"close_then_reward", sdk::RewardTiming::AfterClose, false},
                                           RewardCase{"closed_early", sdk::RewardTiming::Never, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two rewarded videos in a row, the second asked for as soon as it has loaded: each completion
// says whether its own ad earned the reward, however late the first one's reward comes.
struct LateRewardCase {
    const char* name;
    sdk::RewardTiming timing;
    // Seconds from an ad's close to its reward; it matters in the AfterClose cases.
    double rewardDelay;
    // Expected completions in the order the two videos were requested.
    std::vector<bool> results;
};
void PrintTo(const LateRewardCase& c, std::ostream* os) { *os << c.name; }

class AdsLateReward : public ::testing::TestWithParam<LateRewardCase> {};

TEST_P(AdsLateReward, ARewardBelongsToTheAdThatEarnedIt) {
    TestWorld world{0.05};
    sdk::AdProfile profile = AdsFixture::TestProfile();
    profile.reward = GetParam().timing;
    profile.rewardDelay = GetParam().rewardDelay;
    AdsFixture ads(world, profile);
    ads.Start();
    std::vector<bool> results;
    ASSERT_TRUE(ads.ads->ShowRewardedVideo(1, [&](bool ok) { results.push_back(ok); }, "CLICK_SHOW_HINT"));
    // The second request needs both the first completion and a loaded video. Asking as soon as
    // both hold puts the first ad's late reward as close as possible to the second ad.
    ASSERT_TRUE(world.RunUntil([&] { return results.size() == 1 && ads.wrapper()->IsRewardVideoAvailable(); }, 5));
    ASSERT_TRUE(ads.ads->ShowRewardedVideo(1, [&](bool ok) { results.push_back(ok); }, "CLICK_SHOW_HINT"));
    ASSERT_TRUE(world.RunUntil([&] { return results.size() == 2; }, 5));
    // The longest delay in the table is 3.5 s, so 4 s after the second completion both late
    // rewards have arrived and the log count below is final.
    world.RunFor(4);  // every late reward has come
    EXPECT_EQ(results, GetParam().results);
    // Each of the two ads logs its own uncredited reward, hence 2 in the AfterClose cases and 0
    // where the reward came in time.
    EXPECT_EQ(world.log().Count(LogLevel::Info, "the reward came after its ad closed: not credited"),
              GetParam().timing == sdk::RewardTiming::AfterClose ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    AdsWrapper, AdsLateReward,
    ::testing::Values(LateRewardCase{"before_the_close", sdk::RewardTiming::BeforeClose, 0, {true, true}},
                      LateRewardCase{"right_after_the_close", sdk::RewardTiming::AfterClose, 0, {false, false}},
                      // The first ad's reward comes 1.5 s after its close, while the second is up.
                      LateRewardCase{"while_the_next_ad_is_up", sdk::RewardTiming::AfterClose, 1.5, {false, false}},
                      LateRewardCase{"after_the_next_ad_closed", sdk::RewardTiming::AfterClose, 3.5, {false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DisplayFailCase {
    const char* name;
    bool rewarded;
};

class AdsDisplayFailure : public ::testing::TestWithParam<DisplayFailCase> {};

TEST_P(AdsDisplayFailure, ResumesTheGameAndCompletesTheCallerAtOnce) {
    TestWorld world{0.05};
    sdk::AdProfile profile = AdsFixture::TestProfile();
    // Scripts the first display to fail although the load succeeds, so the request is accepted and
    // the failure arrives after the wrapper has begun to show the ad.
    profile.interstitial.displays = {"fail"};
    profile.rewarded.displays = {"fail"};
    AdsFixture ads(world, profile);
    ads.Start();
    int closed = 0;
    std::vector<bool> results;
    // The assertion macro is built so that the following else still pairs with this if, even
    // without braces.
    if (GetParam().rewarded) ASSERT_TRUE(ads.ads->ShowRewardedVideo(1, [&](bool ok) { results.push_back(ok); }, "CLICK_SHOW_HINT"));
    else ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_RESTART", true, false);
    // Just one of the two counters can move in a given case, so their sum signals a completion for
    // either format. The limit leaves room for the interstitial's show delay.
    ASSERT_TRUE(world.RunUntil([&] { return closed + static_cast<int>(results.size()) > 0; }, 2));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // After a display failure the flag is already down at the completion, whereas after a rewarded
    // video that was shown it stays up for about another second.
    EXPECT_FALSE(ads.appOpen->ResumeFromAds);
    EXPECT_FALSE(ads.coverShown()) << "the cover goes whatever autoDisableLoading said";
    if (GetParam().rewarded) {
        EXPECT_EQ(results, (std::vector<bool>{false}));
    } else {
        EXPECT_EQ(world.log().Count(LogLevel::Error, "interstitial ad failed to display: DisplayFailed"), 1);
    }
    // Time enough for a delayed second completion to show up if the failure path had left one
    // pending.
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
    // No load is ever filled, so each answer is a failure and the retry counter climbs without a
    // reset.
    profile.interstitial.fillRate = profile.rewarded.fillRate = 0;
    AdsFixture ads(world, profile);
    ads.Start(false);
    int seen = 0;
    std::vector<double> times = LoadTimes(world, GetParam().format, 400, seen);
    ASSERT_EQ(times.size(), 10u);
    // The wait doubles from 2 s and stops growing at 64 s. Each gap between loads adds the 0.5 s a
    // load takes to be answered, so the first gap is 2.5 s. The nine waits add up to 318 s, which
    // puts the tenth load near 322.5 s, well inside the 400 s window.
    const double delays[] = {2, 4, 8, 16, 32, 64, 64, 64, 64};
    for (size_t k = 1; k < times.size(); ++k)
        EXPECT_NEAR(times[k] - times[k - 1], delays[k - 1] + 0.5, 0.15) << "between load " << k << " and " << k + 1;
    EXPECT_NEAR(times[9] - times[0], 318 + 9 * 0.5, 1.0);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, " reloading 1 in 2 sec"));
    // The tenth failure still announces a 64 s wait, but no load follows it, as the next check
    // shows.
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, " reloading 10 in 64 sec"));

    // Passing the same counter on means that a single load beyond the ten would appear here.
    EXPECT_TRUE(LoadTimes(world, GetParam().format, 300, seen).empty()) << "the budget of ten is spent";
    for (int focus = 1; focus <= 2; ++focus) {
        engine::Application::SetFocus(false);
        world.Step();
        engine::Application::SetFocus(true);
        // A focus return buys one attempt and does not restore the budget. The 100 s window is
        // longer than the 64 s back-off, so a second load following the failure would be caught.
        EXPECT_EQ(LoadTimes(world, GetParam().format, 100, seen).size(), 1u) << "focus return " << focus;
    }
}

INSTANTIATE_TEST_SUITE_P(AdsWrapper, AdsRetry,
                         ::testing::Values(RetryCase{"interstitial", AdFormat::Interstitial},
                                           RetryCase{"rewarded", AdFormat::Rewarded}),
                         [](const auto& info) { return std::string(info.param.name); });

// The load budget of one format under different orders of failures, focus returns and refused
// requests: every load the wrapper asks for is one the SDK answers (none is asked while another
// is in flight), and a format spends its ten loads in a row on real attempts.
struct BudgetRun {
    // Held by reference, so the world and the ads must outlive this helper; the test declares them
    // before it.
    TestWorld& world;
    AdsFixture& ads;
    AdFormat format;
    // Raised by the event handlers the test subscribes, not by this struct. Started minus answered
    // gives the loads in flight.
    int answered = 0;  // loads the SDK answered, filled or not

    [[nodiscard]] int Started() const { return sdk::AdMediation::Current().loadsStarted(format); }
    // Reads the wrapper's own retry counter for the format, which a filled load sets back.
    [[nodiscard]] int Counter() const {
        return format == AdFormat::Interstitial ? ads.wrapper()->currentRetryInterstitial
                                                : ads.wrapper()->currentRetryRewardedVideo;
    }
    // An ASSERT inside a helper ends the helper and not the test, so the caller carries on after a
    // timeout. The 600 s limit exceeds the roughly 323 s that ten failing loads need.
    void UntilStarted(int loads) { ASSERT_TRUE(world.RunUntil([&] { return Started() >= loads; }, 600)); }
    void UntilAnswered(int loads) { ASSERT_TRUE(world.RunUntil([&] { return answered >= loads; }, 600)); }
    // A step follows the loss and another the return, so the wrapper has had a frame to react to
    // each before the caller reads the counters.
    void Focus() {
        engine::Application::SetFocus(false);
        world.Step();
        engine::Application::SetFocus(true);
        world.Step();
    }
    // A request of the format that the wrapper refuses.
    void RefusedRequest() {
        // The interstitial call returns nothing, so its refusal is not checked here. For the
        // rewarded format the false result is.
        if (format == AdFormat::Interstitial) ads.ads->ShowInterstitial(1, [] {}, "CLICK_NEXT_LEVEL", false, true);
        else EXPECT_FALSE(ads.ads->ShowRewardedVideo(1, [](bool) {}, "CLICK_SHOW_HINT"));
    }
    // A request of the format that the wrapper accepts, and its ad up.
    void ShownRequest() {
        if (format == AdFormat::Interstitial) ads.ads->ShowInterstitial(1, [] {}, "CLICK_NEXT_LEVEL", false, true);
        else EXPECT_TRUE(ads.ads->ShowRewardedVideo(1, [](bool) {}, "CLICK_SHOW_HINT"));
        // An accepted interstitial first waits out its show delay. Returning before the ad is up
        // would let the next request replace the pending one instead of being refused.
        ASSERT_TRUE(world.RunUntil([] { return sdk::AdMediation::Current().fullscreenShowing(); }, 2));
    }
};

struct BudgetCase {
    const char* name;
    AdFormat format;
    std::vector<std::string> loads;  // the network's answers in order; no fill after them
    // Runs right after the start. It brings the format into the state of interest and may check
    // the counts on the way; the test then runs the world until nothing is left waiting.
    std::function<void(BudgetRun&)> order;
    // Ten where nothing adds a load; eleven where a focus return buys one more, or where a first
    // filled load precedes ten failures in a row.
    int loadsInTheEnd;
};
void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.name; }

class AdsLoadBudget : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(AdsLoadBudget, EveryLoadAskedIsARealAttemptAndTenInARowSpendTheBudget) {
    const BudgetCase& c = GetParam();
    TestWorld world{0.1};
    sdk::AdProfile profile = AdsFixture::TestProfile();
    AdFormatBehaviour& f = c.format == AdFormat::Interstitial ? profile.interstitial : profile.rewarded;
    // The scripted answers are used up first, after which the zero fill rate makes each further
    // load fail. That guarantees the run ends with a spent budget.
    f.loads = c.loads;
    f.fillRate = 0;
    AdsFixture ads(world, profile);
    BudgetRun run{world, ads, c.format};
    // Subscribed before the start so that the very first answer is counted. Both kinds of answer
    // count, since the comparison is with loads asked, not loads filled.
    for (auto kind : {sdk::AdEventKind::Loaded, sdk::AdEventKind::LoadFailed})
        ads.mediation().Subscribe(c.format, kind, [&run](const sdk::AdEvent&) { ++run.answered; });
    ads.Start(false);
    c.order(run);
    world.RunFor(400);  // past every back-off
    EXPECT_EQ(run.Started(), c.loadsInTheEnd);
    // A load asked while another is in flight would raise the started count without getting an
    // answer, so equal totals show that loads never overlapped.
    EXPECT_EQ(run.answered, run.Started()) << "no load was asked while another was in flight";
    EXPECT_EQ(run.Counter(), 10) << "the budget ends spent";
}

const std::vector<BudgetCase> kBudgetCases = {
    {"ten_failures_then_focus_makes_one_more", AdFormat::Interstitial, {},
     [](BudgetRun& r) {
         r.UntilAnswered(10);
         // Outlasts the 64 s wait after the tenth failure, so a count of 10 here means the budget
         // really is spent and not that a reload is still pending.
         r.world.RunFor(100);
         EXPECT_EQ(r.Started(), 10) << "spent";
         r.Focus();
         EXPECT_EQ(r.Started(), 11) << "at once";
     },
     11},
    {"focus_while_the_tenth_is_in_flight_is_kept_for_after_it", AdFormat::Interstitial, {},
     [](BudgetRun& r) {
         r.UntilStarted(10);
         // Nine answers to ten loads confirm that the tenth is in flight when focus returns, which
         // is the situation under test.
         ASSERT_EQ(r.answered, 9);
         r.Focus();
         EXPECT_EQ(r.Started(), 10) << "the load in flight is the attempt under way";
         r.UntilAnswered(10);
         // 70 s covers the longest back-off of 64 s plus the half second for an answer.
         r.world.RunFor(70);
         EXPECT_EQ(r.Started(), 11) << "the further attempt after the tenth failed";
     },
     11},
    {"rewarded_focus_while_the_tenth_is_in_flight", AdFormat::Rewarded, {},
     [](BudgetRun& r) {
         r.UntilStarted(10);
         r.Focus();
         r.UntilAnswered(10);
         r.world.RunFor(70);
         EXPECT_EQ(r.Started(), 11);
     },
     11},
    {"two_focus_returns_while_the_tenth_is_in_flight_make_one_attempt", AdFormat::Interstitial, {},
     [](BudgetRun& r) {
         // Both returns fall within the same load, so they are remembered as a single further
         // attempt: 10 + 1 = 11, not 12.
         r.UntilStarted(10);
         r.Focus();
         r.Focus();
     },
     11},
    {"focus_while_the_last_reload_waits_loads_at_once", AdFormat::Interstitial, {},
     [](BudgetRun& r) {
         r.UntilAnswered(10);
         // One second into the 64 s wait the focus return loads at once. The final count of 11
         // also shows that the reload it overtook adds no load when its time comes.
         r.world.RunFor(1);
         r.Focus();
         EXPECT_EQ(r.Started(), 11);
     },
     11},
    {"focus_before_the_budget_is_spent_changes_nothing", AdFormat::Interstitial, {},
     [](BudgetRun& r) {
         // The first focus return falls in the 8 s wait after the third failure, the second while
         // the fifth load is in flight. Neither adds a load nor resets the counter, so the total
         // stays at 10.
         r.UntilAnswered(3);
         r.Focus();
         r.UntilStarted(5);
         r.Focus();
     },
     10},
    {"refused_requests_during_the_back_off_ask_nothing", AdFormat::Rewarded, {},
     [](BudgetRun& r) {
         r.UntilAnswered(4);
         // After the fourth failure the format waits 16 s. Five requests in one frame leave that
         // wait alone and start nothing.
         for (int i = 0; i < 5; ++i) r.RefusedRequest();
         EXPECT_EQ(r.Started(), 4);
     },
     10},
    {"a_request_refused_while_the_ad_shows_counts_once", AdFormat::Interstitial, {"fill"},
     [](BudgetRun& r) {
         r.UntilAnswered(1);
         r.ShownRequest();
         // Two refusals while the ad is up must not ask for a load, since the close does so
         // itself. The filled load resets the count, so ten failures follow it: 1 + 10 = 11.
         r.RefusedRequest();
         r.RefusedRequest();
         EXPECT_EQ(r.Started(), 1) << "the close loads the next one";
     },
     11},
    {"a_rewarded_request_refused_while_its_ad_shows_counts_once", AdFormat::Rewarded, {"fill"},
     [](BudgetRun& r) {
         r.UntilAnswered(1);
         r.ShownRequest();
         r.RefusedRequest();
         EXPECT_EQ(r.Started(), 1);
     },
     11},
};

INSTANTIATE_TEST_SUITE_P(AdsWrapper, AdsLoadBudget, ::testing::ValuesIn(kBudgetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWrapper, RefusedRequestsNeitherStackLoadsNorSpendTheRetryBudget) {
    // The fixture has already built the world and the ads, so the step and the profile are changed
    // in place, before the start makes its first loads.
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
        // Unlike an interstitial, a refused rewarded request reports through its return value
        // alone and never runs its callback, so a caller must act on the false.
        EXPECT_FALSE(ads.ads->ShowRewardedVideo(1, [](bool) { ADD_FAILURE() << "a refused request never completes"; },
                                                "CLICK_SHOW_HINT"));
    }
    EXPECT_EQ(closed, 20);
    EXPECT_TRUE(ads.noticeShown());
    EXPECT_EQ(ads.mediation().loadsStarted(AdFormat::Interstitial), inter);
    EXPECT_EQ(ads.mediation().loadsStarted(AdFormat::Rewarded), rewarded);
    // One failed load has been counted per format, and the twenty refusals have left that number
    // alone.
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
    // Gaps of 2.5, 4.5 and 8.5 s put the fourth load 15.5 s after the first, inside the 20 s
    // window. The fifth would come 16.5 s later, outside it.
    for (size_t k = 1; k < 4; ++k) EXPECT_NEAR(times[k] - times[k - 1], std::pow(2.0, k) + 0.5, 0.15);
    EXPECT_EQ(ads.mediation().banner().where, sdk::BannerPlacement::BottomCenter);
    EXPECT_EQ(ads.mediation().banner().background, "#000000FF");
}

// A banner retry waits out its back-off after a failed load; whatever asks for the banner or
// hides it meanwhile wins, and the stale retry does nothing.
struct BannerRetryCase {
    const char* name;
    std::function<void(AdsFixture&)> during;  // while the retry after the first failure waits
    bool visible;
    // Compared just when the banner is expected to be visible; in the hidden cases the value has
    // no effect.
    sdk::BannerPlacement where;
    int loads;  // banner loads in all
};
void PrintTo(const BannerRetryCase& c, std::ostream* os) { *os << c.name; }

class AdsBannerRetry : public ::testing::TestWithParam<BannerRetryCase> {};

TEST_P(AdsBannerRetry, AStaleRetryNeitherDestroysAShownBannerNorShowsAHiddenOne) {
    TestWorld world{0.1};
    sdk::AdProfile profile = AdsFixture::TestProfile();
    // The first load fails and starts the back-off, and the second is filled. A third would fail,
    // so a stale retry would show both in the load count and in the banner's state.
    profile.banner.loads = {"no-fill", "fill"};
    profile.banner.fillRate = 0;
    AdsFixture ads(world, profile);
    ads.Start(false);
    // The banner of the start-up fails; its retry is due 2 s later.
    ASSERT_TRUE(world.RunUntil([&] { return world.log().Contains(LogLevel::Info, " banner ad failed to load "); }, 3));
    GetParam().during(ads);
    world.RunFor(20);
    // In the table, 1 load means that hiding cancelled the retry. 2 means the start-up load plus
    // one more, made either by the retry or by the explicit show, but not by both.
    const auto& banner = ads.mediation().banner();
    EXPECT_EQ(banner.exists && banner.visible, GetParam().visible);
    if (GetParam().visible) {
        EXPECT_EQ(banner.where, GetParam().where);
    }
    EXPECT_EQ(ads.mediation().loadsStarted(AdFormat::Banner), GetParam().loads);
}

INSTANTIATE_TEST_SUITE_P(
    AdsWrapper, AdsBannerRetry,
    ::testing::Values(
        // The retry itself makes the banner again at the bottom.
        BannerRetryCase{"nothing_meanwhile", [](AdsFixture&) {}, true, sdk::BannerPlacement::BottomCenter, 2},
        BannerRetryCase{"hidden_meanwhile", [](AdsFixture& a) { a.ads->HideBanner(); }, false,
                        sdk::BannerPlacement::BottomCenter, 1},
        BannerRetryCase{"shown_at_the_top_meanwhile",
                        [](AdsFixture& a) {
                            a.ads->ShowBanner(Quenby::Ads::BannerPosition::TOP, Quenby::Ads::BannerType::Banner);
                        },
                        true, sdk::BannerPlacement::TopCenter, 2},
        BannerRetryCase{"shown_then_hidden_meanwhile",
                        [](AdsFixture& a) {
                            a.ads->ShowBanner(Quenby::Ads::BannerPosition::TOP, Quenby::Ads::BannerType::Banner);
                            // One second is enough for the new banner to load, yet shorter than
                            // the 2 s back-off, so the hide happens while the old retry is still
                            // waiting.
                            a.world.RunFor(1);
                            a.ads->HideBanner();
                        },
                        false, sdk::BannerPlacement::TopCenter, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWrapper, WithoutAnAndroidEntryEveryFormatStaysOffAndRequestsCompleteAsNotAvailable) {
    // Changed before the start, so the settings contain no entry for Android when the wrapper
    // looks for one.
    ads.ads->advertisers[0].advertiserSettings[0].platform = Quenby::Ads::SupportedPlatforms::IOS;
    ads.Start(false);
    ads.wrapper()->InitializeAds(ads.ads->advertisers[0].advertiserSettings, false, false, false);
    world.RunFor(2);
    // The start and the direct call after it leave exactly one such error in the log.
    EXPECT_EQ(world.log().Count(LogLevel::Error, "has no Android ad settings"), 1);
    int closed = 0;
    ads.ads->ShowInterstitial(1, [&] { ++closed; }, "CLICK_NEXT_LEVEL", true, true);
    EXPECT_EQ(closed, 1);
    // Passing no callback is fine here, because a refused rewarded request does not invoke one.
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
    // Sending the application to the background and back adds whatever is logged on that path to
    // the entries checked below.
    engine::Application::SetPaused(true);
    world.Step();
    engine::Application::SetPaused(false);
    world.RunFor(5);
    // Shows that the key did reach the SDK. Without this, its absence from the log would prove
    // nothing.
    EXPECT_EQ(ads.mediation().sdkKey(), "secret-sdk-key");
    for (const auto& entry : world.log().Entries())
        for (const char* secret : {"secret-sdk-key", "unit-inter", "unit-rewarded", "unit-banner", "aoa-1"})
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
    EXPECT_EQ(ads.wrapper()->lastImpression.AdUnitIdentifier.find("unit-"), std::string::npos);
    // Shows that an impression was recorded, so the check on the unit identifier above does not
    // pass merely because the record is blank.
    EXPECT_EQ(ads.wrapper()->lastImpression.NetworkName, "Simulated Network");
}

// The mediation SDK knows the player by the attribution service's device id, set before it
// initialises, so that the ad records join with the attribution ones.
TEST_F(AdsWrapper, TheMediationUserIdIsTheAttributionDeviceId) {
    const std::string device = sdk::attribution::AttributionService::Current().DeviceId();
    // An empty id would make the comparison after the start pass even if no user id had been set.
    ASSERT_FALSE(device.empty());
    EXPECT_EQ(sdk::attribution::AttributionService::Current().DeviceId(), device) << "one id for the whole run";
    EXPECT_TRUE(ads.mediation().userId().empty());
    ads.Start();
    EXPECT_TRUE(ads.mediation().IsInitialized());
    EXPECT_EQ(ads.mediation().userId(), device);
    // Another install (a new world) is another device.
    std::string other;
    {
        // While this second world is alive the service answers for it. The id is copied into a
        // string declared outside the block so that it can still be compared after that world is
        // gone.
        TestWorld second;
        other = sdk::attribution::AttributionService::Current().DeviceId();
    }
    EXPECT_NE(other, device);
}

}  // namespace
