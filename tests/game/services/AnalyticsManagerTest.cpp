/*
 * Calls AnalyticsManager's static methods and compares what reaches the analytics and attribution
 * services, and what stays in PlayerPrefs. Analytics goes through a FirebaseManager and is dropped
 * with a log line until isLoaded is set; attribution does not wait for it. The later tests cover
 * ad counts that outlive a restart, days counted by the local calendar, and calls made after the
 * manager is gone.
 */
#include "game/services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/WallClock.h"
#include "game/services/FirebaseManager.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/attribution/AttributionService.h"

using sdk::analytics::Parameter;
using sdk::analytics::Record;
using sdk::attribution::InAppEvent;

namespace {

// Parameters are a vector, so an expected event fixes their order as well as their values.
Record Event(const char* name, std::vector<Parameter> parameters = {}) {
    return {Record::Kind::Event, name, std::move(parameters)};
}
// A user property is recorded in the same list as events, as one text parameter called "value", so
// a test can check its place among them.
Record Property(const char* name, const char* value) { return {Record::Kind::UserProperty, name, {{"value", std::string(value)}}}; }
Parameter Text(const char* name, const char* value) { return {name, std::string(value)}; }
// Holds an integer where Text holds a string; the ad counts go to analytics in this form, but to
// attribution as text such as "1".
Parameter Long(const char* name, std::int64_t value) { return {name, value}; }

class Analytics : public ::testing::Test {
protected:
    // The world is a member, so it is already built when this body creates the game object in it.
    Analytics() {
        auto* go = engine::GameObject::Create("Firebase");
        firebase = go->AddComponent<Quenby::FirebaseManager>();
    }
    // Sets the flag directly instead of calling Initialize, which keeps the dependency check and
    // the remote fetch out of these tests.
    void Start() { firebase->isLoaded = true; }
    std::vector<Record> Sent() { return sdk::analytics::AnalyticsService::Current().Records(); }
    std::vector<InAppEvent> Attributed() { return sdk::attribution::AttributionService::Current().Events(); }

    engine::testing::TestWorld world;
    Quenby::FirebaseManager* firebase = nullptr;
};

// One row of the table: a call and the full content expected in each sink afterwards. An empty
// list is a check as well, meaning that nothing may arrive there.
struct CatalogueCase {
    const char* name;
    std::function<void()> call;
    std::vector<Record> analytics;
    std::vector<InAppEvent> attribution;
    // Makes GoogleTest name the case in its output instead of dumping the bytes of the struct.
    friend void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.name; }
};

class AnalyticsCatalogue : public Analytics, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(AnalyticsCatalogue, SendsTheEventWithItsParametersTypesAndOrderToEachSink) {
    Start();
    GetParam().call();
    // Whole lists are compared, so an extra or repeated event fails as surely as a missing one.
    EXPECT_EQ(Sent(), GetParam().analytics);
    EXPECT_EQ(Attributed(), GetParam().attribution);
}

// Levels and times are expected as text, the ad counts as integers. Passing a level sends its
// event first and the level_reach property second. Showing an ad gives attribution the bare event
// name, without level or placement, while a completed reward ad goes to attribution alone. The
// counts are 1 because each case begins with fresh preferences.
INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsCatalogue,
    ::testing::Values(
        CatalogueCase{"LevelStart", [] { AnalyticsManager::LogEventLevelStart(1001); },
                      {Event("level_start", {Text("level", "1001")})}, {}},
        CatalogueCase{"LevelPassed", [] { AnalyticsManager::LogEventLevelPassed(12, 95); },
                      {Event("level_win", {Text("level", "12"), Text("time", "95")}), Property("level_reach", "12")}, {}},
        CatalogueCase{"LevelFailed", [] { AnalyticsManager::LogEventLevelFailed(3, 7); },
                      {Event("level_lose", {Text("level", "3"), Text("time", "7")})}, {}},
        CatalogueCase{"ClickHint", [] { AnalyticsManager::LogEventClickHint(4); },
                      {Event("click_hint", {Text("level", "4")})}, {}},
        CatalogueCase{"ShowInterstitial", [] { AnalyticsManager::LogEventShowInterstitial(5, "NEXT_LEVEL"); },
                      {Event("interstitial_show", {Text("level", "5"), Text("placement", "NEXT_LEVEL")})},
                      {{"interstitial_show", {}}}},
        CatalogueCase{"ImpdauInterPassed", [] { AnalyticsManager::LogEventImpdauInterPassed(); },
                      {Event("impdau_inter_passed", {Long("ImpdauPassed", 1)})},
                      {{"impdau_inter_passed", {{"ImpdauPassed", "1"}}}}},
        CatalogueCase{"ShowReward", [] { AnalyticsManager::LogEventShowReward(6, "CLICK_SHOW_HINT"); },
                      {Event("rewarded_video_show", {Text("level", "6"), Text("placement", "CLICK_SHOW_HINT")})},
                      {{"rewarded_video_show", {}}}},
        CatalogueCase{"ImpdauRewardPassed", [] { AnalyticsManager::LogEventImpdauRewardPassed(); },
                      {Event("impdau_reward_passed", {Long("ImpdauPassed", 1)})},
                      {{"impdau_reward_passed", {{"ImpdauPassed", "1"}}}}},
        CatalogueCase{"ClickInterAds", [] { AnalyticsManager::LogEventClickInterAds(); }, {Event("ad_click_interstitial")}, {}},
        CatalogueCase{"ClickRewardedVideoAds", [] { AnalyticsManager::LogEventClickRewardedVideoAds(); },
                      {Event("ad_click_reward")}, {}},
        CatalogueCase{"ClickBannerAds", [] { AnalyticsManager::LogEventClickBannerAds(); }, {Event("ad_click_banner")}, {}},
        CatalogueCase{"ClickAOAAds", [] { AnalyticsManager::LogEventClickAOAAds(); },
                      {Event("ad_OnAdDidRecordImpression_aoa")}, {}},
        CatalogueCase{"InterstitialAvailable", [] { AnalyticsManager::LogEventInterstitialAvailable(); },
                      {Event("ad_inter_load")}, {{"af_inters_api_called", {}}}},
        CatalogueCase{"InterstitialFailToShow", [] { AnalyticsManager::LogEventInterstitialFailToShow("no fill"); },
                      {Event("ad_inter_fail", {Text("errormsg", "no fill")})}, {}},
        CatalogueCase{"RewardVideoAvailable", [] { AnalyticsManager::LogEventRewardVideoAvailable(); },
                      {Event("ads_reward_offer")}, {{"af_rewarded_api_called", {}}}},
        CatalogueCase{"RewardVideoFailToShow", [] { AnalyticsManager::LogEventRewardVideoFailToShow("timeout"); },
                      {Event("ads_reward_fail", {Text("errormsg", "timeout")})}, {}},
        CatalogueCase{"RewardAdComplete", [] { AnalyticsManager::LogEventRewardAdComplete(); }, {},
                      {{"af_rewarded_ad_completed", {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Analytics, BeforeTheServiceStartsAnalyticsDropsWithALogAndAttributionStillGetsItsEvents) {
    AnalyticsManager::LogEventLevelPassed(2, 30);
    AnalyticsManager::LogEventClickBannerAds();
    AnalyticsManager::LogEventImpdauInterPassed();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(world.log().Count(engine::LogLevel::Info, "LogAnalyticsEvent IsFirebaseReady() = false: level_win"), 1);
    // Passing a level makes two sends, and each one leaves its own line when dropped.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Info, "SetUserProperty IsFirebaseReady() = false: level_reach"), 1);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Info, "ad_click_banner dropped"), 1)
        << "an event without parameters is not lost without trace";
    // Of the three calls made, the ad count is the one with an attribution side.
    EXPECT_EQ(Attributed(), (std::vector<InAppEvent>{{"impdau_inter_passed", {{"ImpdauPassed", "1"}}}}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("impdau_inter_passed"), 1) << "the count goes on before the start";
}

// Reads the preferences back from disk, as the next run of the game does.
void Restart() {
    // ASSERT_TRUE needs a function that returns void. Saving comes first, since values still in
    // memory would not be in the file that is read back.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    auto folder = engine::DataFolder::Path();
    // The detour makes the second Set a real change of folder, so values held in memory cannot
    // pass for those on disk.
    engine::DataFolder::Set(folder / "elsewhere");
    engine::DataFolder::Set(folder);
}

// The two counters must not mix: interstitials go from 2 before the restart to 3 after it, rewards
// from 1 to 2.
TEST_F(Analytics, AcceptedAdCountsGoOnAcrossRestarts) {
    Start();
    AnalyticsManager::LogEventImpdauInterPassed();
    AnalyticsManager::LogEventImpdauInterPassed();
    AnalyticsManager::LogEventImpdauRewardPassed();
    Restart();
    AnalyticsManager::LogEventImpdauInterPassed();
    AnalyticsManager::LogEventImpdauRewardPassed();
    auto inter = sdk::analytics::AnalyticsService::Current().Events("impdau_inter_passed");
    ASSERT_EQ(inter.size(), 3u);
    // Index 2 is the third event; a counter lost in the restart would have sent 1 here.
    EXPECT_EQ(inter[2].parameters, (std::vector<Parameter>{Long("ImpdauPassed", 3)}));
    auto reward = sdk::analytics::AnalyticsService::Current().Events("impdau_reward_passed");
    ASSERT_EQ(reward.size(), 2u);
    EXPECT_EQ(reward[1].parameters, (std::vector<Parameter>{Long("ImpdauPassed", 2)}));
    EXPECT_EQ(Attributed().back(), (InAppEvent{"impdau_reward_passed", {{"ImpdauPassed", "2"}}}));
}

class PlayDays : public Analytics {
protected:
    PlayDays() {
        // 27 December, 22:30 UTC; the local zone is one hour ahead.
        using namespace std::chrono;
        // This is 23:30 local time, so the tests can cross local midnight by advancing little more
        // than half an hour.
        clock = std::make_shared<engine::FixedWallClock>(sys_days{2026y / December / 27} + 22h + 30min, minutes(60));
        // Install hands back the clock it replaces; the destructor reinstalls it so that later
        // tests do not run on the fixed time.
        previous = engine::WallClock::Install(clock);
        Start();
    }
    ~PlayDays() override { engine::WallClock::Install(previous); }
    std::string DaysPlaying() { return sdk::analytics::AnalyticsService::Current().UserProperty("days_playing"); }

    std::shared_ptr<engine::FixedWallClock> clock;
    std::shared_ptr<engine::WallClock> previous;
};

TEST_F(PlayDays, FirstStartCountsOneDayOnTheLocalDayOfTheYear) {
    AnalyticsManager::SetUserPropertyDayPlaying();
    EXPECT_EQ(DaysPlaying(), "1");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("days_played"), 1);
    // 2026 has 365 days, so 31 December is day 365 and the 27th is day 361.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("latest_day"), 361) << "23:30 local on 27 December";
}

TEST_F(PlayDays, CountsEachDayOnceAcrossRestartsAndMidnight) {
    AnalyticsManager::SetUserPropertyDayPlaying();
    Restart();
    clock->Advance(std::chrono::minutes(20));  // 23:50 local: the same day
    AnalyticsManager::SetUserPropertyDayPlaying();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("days_played"), 1);
    // The single record is the property from the first call; reloading the preferences does not
    // clear the analytics records.
    EXPECT_EQ(sdk::analytics::AnalyticsService::Current().Records().size(), 1u) << "nothing sent for a counted day";
    // In UTC it is 23:10 and still the 27th, so the 362 expected below proves that the local date
    // is used.
    clock->Advance(std::chrono::minutes(20));  // 00:10 local on 28 December
    // Restarting after midnight means the new day can be recognised just from the stored
    // latest_day of 361.
    Restart();
    AnalyticsManager::SetUserPropertyDayPlaying();
    EXPECT_EQ(DaysPlaying(), "2");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("latest_day"), 362);
}

// Does without the fixture, because the manager has to be created and destroyed inside the test.
TEST(AnalyticsManagerShutdown, WithoutAnAnalyticsSinkOnlyAttributionIsSent) {
    engine::testing::TestWorld world;
    {
        auto* go = engine::GameObject::Create("Firebase");
        go->AddComponent<Quenby::FirebaseManager>();
        // DestroyImmediate removes the manager at once, so no frame has to pass before the next
        // call finds it gone.
        engine::Object::DestroyImmediate(go);  // the game is quitting
    }
    AnalyticsManager::LogEventShowReward(1, "CLICK_SHOW_HINT");
    EXPECT_TRUE(sdk::analytics::AnalyticsService::Current().Records().empty());
    EXPECT_EQ(sdk::attribution::AttributionService::Current().Events().size(), 1u);
    EXPECT_EQ(engine::Object::FindObjectsOfType<Quenby::FirebaseManager>().size(), 0u) << "no new sink is made";
}

}  // namespace
