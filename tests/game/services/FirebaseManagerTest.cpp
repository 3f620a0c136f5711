/*
 * Runs the start-up of FirebaseManager against a scripted server and checks the log, the readiness
 * flags and the static values in FirebaseRemoteConfigManager. Initialize begins a dependency
 * check; success sets isLoaded and, if enabled, leads to a remote fetch whose values are copied
 * afterwards. The server profile and dependency result must be set before Initialize, which Make
 * takes care of. Further tests stop between these steps to see what holds in the middle.
 */
#include "game/services/FirebaseManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/content/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

using sdk::remoteconfig::RemoteConfigService;
using sdk::remoteconfig::ServerProfile;

namespace {

using Order = std::vector<std::int32_t>;

// The built-in play order, read from its text without touching the world's values.
Order BuiltInOrder() {
    Order order;
    std::string_view text = FirebaseRemoteConfigManager::kDefaultLevelConfig;
    // For "5,12" the first pass takes 5 and moves start to 2; the second finds no comma, takes 12
    // up to the end at 4, and start becomes 5, which ends the loop. An empty field, such as one
    // after a trailing comma, would make std::stoi throw.
    for (size_t start = 0; start <= text.size();) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        order.push_back(std::stoi(std::string(text.substr(start, comma - start))));
        start = comma + 1;
    }
    return order;
}

struct FetchCase {
    const char* name;
    const char* profile;  // a shipped profile, or a JSON document
    sdk::analytics::DependencyStatus dependencies;
    bool enableRemoteConfig;
    std::vector<std::string> logs;  // in order, among the info lines
    // Tells whether the fetched values should have been copied. If not, the play order stays empty
    // and does not fall back to the built-in one.
    bool filled;
    Order extraLevels;  // after the built-in order, when filled
    int capping;
    friend void PrintTo(const FetchCase& c, std::ostream* os) { *os << c.name; }
};

class FirebaseFetch : public ::testing::TestWithParam<FetchCase> {
protected:
    FirebaseFetch() { engine::ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content"); }
    ~FirebaseFetch() override { engine::ContentFolder::Set({}); }
    Quenby::FirebaseManager* Make(const FetchCase& c) {
        std::string error;
        // A leading brace marks the text as JSON to parse in place; anything else is the name of a
        // profile to load.
        auto profile = c.profile[0] == '{' ? ServerProfile::Parse(c.profile, "case", error) : ServerProfile::Load(c.profile, error);
        EXPECT_TRUE(profile) << error;
        profile->callbacks = sdk::CallbackMode::Inline;
        RemoteConfigService::Current().SetServer(*profile);
        auto& analytics = sdk::analytics::AnalyticsService::Current();
        analytics.callbacks = sdk::CallbackMode::Inline;
        analytics.dependencyResult = c.dependencies;
        auto* firebase = engine::GameObject::Create("Firebase")->AddComponent<Quenby::FirebaseManager>();
        // Set after the component is added but before Initialize, which the caller runs once
        // everything is in place.
        firebase->enableRemoteConfig = c.enableRemoteConfig;
        return firebase;
    }
    std::vector<std::string> InfoLines() { return world.log().Messages(engine::LogLevel::Info); }

    engine::testing::TestWorld world;
};

TEST_P(FirebaseFetch, LogsTheSequenceAndFillsTheValuesOnlyOnSuccess) {
    const FetchCase& c = GetParam();
    // Left empty for the cases that fill nothing, because levelConfig itself is expected to be
    // empty then.
    Order expectedOrder;
    if (c.filled) {
        expectedOrder = BuiltInOrder();
        expectedOrder.insert(expectedOrder.end(), c.extraLevels.begin(), c.extraLevels.end());
    }
    auto* firebase = Make(c);
    // The service callbacks are set to Inline, yet isLoaded must still be false when this returns:
    // the manager may not act on the result before the world has run.
    firebase->Initialize();
    EXPECT_FALSE(firebase->isLoaded) << "the dependency check reports later, on the main thread";
    world.RunFor(2);

    auto lines = InfoLines();
    // The position moves forward through the log and never back, so the expected lines must appear
    // in order, with other lines allowed between them. Matching is by prefix, which lets "Fetch
    // throttled until 2" stand for a line that ends in a changing time.
    size_t at = 0;
    for (const auto& expected : c.logs) {
        while (at < lines.size() && lines[at].rfind(expected, 0) != 0) ++at;
        ASSERT_LT(at, lines.size()) << "missing, or out of order: \"" << expected << "\"";
        // Steps past the match so that one log line cannot satisfy two expectations.
        ++at;
    }
    EXPECT_EQ(FirebaseRemoteConfigManager::levelConfig, expectedOrder);
    EXPECT_EQ(FirebaseRemoteConfigManager::interstitialCappingTime, c.capping);
    EXPECT_EQ(FirebaseRemoteConfigManager::interstitialStartLevel, 0);
    EXPECT_EQ(firebase->IsRemoteConfigReady(), c.filled);

    // Nothing retries or refreshes: the values of this run are final.
    int fetches = RemoteConfigService::Current().ServerFetches();
    // A marker that the game would overwrite if it copied values again during the next two
    // minutes.
    FirebaseRemoteConfigManager::levelConfig = {99};
    world.RunFor(120);
    EXPECT_EQ(RemoteConfigService::Current().ServerFetches(), fetches);
    // Zero is valid too, for the cases in which remote config is off or the dependencies are
    // missing.
    EXPECT_LE(fetches, 1);
    EXPECT_EQ(FirebaseRemoteConfigManager::levelConfig, Order{99});
}

const auto kAvailable = sdk::analytics::DependencyStatus::Available;

// The "default" profile adds levels 36 and 37 and raises the capping time from 30 to 45. With
// "unset" the fetch succeeds, so the built-in order is filled in and 30 remains. The pending case
// offers 60 and logs a completed fetch, but its outcome is not a success, so 30 must stay.
INSTANTIATE_TEST_SUITE_P(
    Table, FirebaseFetch,
    ::testing::Values(
        FetchCase{"ServerWithALongerPlayOrder", "default", kAvailable, true,
                  {"Initialize Quenby.FirebaseManager", "Firebase dependencyStatus: Available",
                   "Fetch completed successfully!", "Remote data loaded and ready (last fetch time 2", "Fetch Success"},
                  true, {36, 37}, 45},
        FetchCase{"ServerSettingNoKeys", "unset", kAvailable, true,
                  {"Initialize Quenby.FirebaseManager", "Fetch completed successfully!", "Remote data loaded and ready",
                   "Fetch Success"},
                  true, {}, 30},
        FetchCase{"FailingServer", "failing", kAvailable, true,
                  {"Fetch encountered an error.", "Fetch failed for unknown reason"}, false, {}, 30},
        FetchCase{"ThrottledServer", "throttled", kAvailable, true,
                  {"Fetch encountered an error.", "Fetch throttled until 2"}, false, {}, 30},
        FetchCase{"PendingServer", R"({"outcome": "pending", "values": {"ad_capping_time": 60}})", kAvailable, true,
                  {"Fetch completed successfully!", "Latest Fetch call still pending."}, false, {}, 30},
        FetchCase{"RemoteConfigSwitchedOff", "default", kAvailable, false, {"Firebase dependencyStatus: Available"},
                  false, {}, 30},
        FetchCase{"DependenciesMissing", "default", sdk::analytics::DependencyStatus::UnavailableMissing, true,
                  {"Initialize Quenby.FirebaseManager"}, false, {}, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirebaseFetch, MissingDependenciesLeaveAnalyticsOffForTheRunWithAnError) {
    // Make reads just the profile, the dependency status and the remote config switch; the other
    // fields are filler here.
    auto* firebase = Make({"", "default", sdk::analytics::DependencyStatus::UnavailableMissing, true, {}, false, {}, 30});
    firebase->Initialize();
    world.RunFor(2);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(firebase->isLoaded);
    EXPECT_EQ(RemoteConfigService::Current().ServerFetches(), 0);
    // Logging after a failed start must be harmless and leave no record.
    firebase->LogAnalyticsEvent("level_start", {{"level", std::string("1")}});
    EXPECT_TRUE(sdk::analytics::AnalyticsService::Current().Records().empty());
}

TEST_F(FirebaseFetch, FetchSuccessIsReportedBeforeTheValuesAreCopied) {
    auto* firebase = Make({"", "default", kAvailable, true, {}, true, {}, 45});
    firebase->Initialize();
    // Stops as soon as the line appears, which catches the gap between the report and the copying
    // of the values.
    ASSERT_TRUE(world.RunUntil([&] { return world.log().Contains(engine::LogLevel::Info, "Fetch Success"); }, 5));
    // Being ready therefore does not mean that the static values have arrived: the play order is
    // still empty and the capping time still 30.
    EXPECT_TRUE(firebase->IsRemoteConfigReady());
    EXPECT_TRUE(FirebaseRemoteConfigManager::levelConfig.empty()) << "the fetch-and-activate has not ended yet";
    EXPECT_EQ(FirebaseRemoteConfigManager::interstitialCappingTime, 30);
    EXPECT_TRUE(world.RunUntil([] { return FirebaseRemoteConfigManager::interstitialCappingTime == 45; }, 5));
    EXPECT_EQ(sdk::analytics::AnalyticsService::Current().UserProperty("days_playing"), "1")
        << "the play day is counted once the service has started";
}

TEST_F(FirebaseFetch, AManagerGoneBeforeItsFetchEndsIsLeftAlone) {
    auto* firebase = Make({"", "default", kAvailable, true, {}, true, {}, 45});
    firebase->Initialize();
    // Once isLoaded is true the dependency check is over, but the fetch has yet to report, so the
    // manager is destroyed between the two.
    ASSERT_TRUE(world.RunUntil([&] { return firebase->isLoaded; }, 5));
    engine::Object::Destroy(firebase->gameObject());
    world.RunFor(2);
    // The fetch ends with its manager gone, and its continuation has to notice that and stop
    // without logging success or throwing.
    EXPECT_FALSE(world.log().Contains(engine::LogLevel::Info, "Fetch Success"));
    EXPECT_EQ(world.log().Count(engine::LogLevel::Exception), 0);
}

}  // namespace
