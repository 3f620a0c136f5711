/*
 * Checks remote config from parsing a server profile to reading its values. JSON text goes through
 * ServerProfile::Parse, the profile is installed with SetServer, and fetches are then answered as
 * frames are run on a TestWorld. Fetched values pass through two stages, fetched and active, and
 * reads see only the active ones, with defaults beneath them. The service is reached through
 * Current(), so each test that uses it first builds a world and installs its own server. Parser
 * tests need no world, and the last two tests cover worker-thread answers and teardown.
 */
#include "sdk/remoteconfig/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <ostream>

#include <atomic>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/testing/TestWorld.h"
#include "sdk/analytics/AnalyticsService.h"

using sdk::remoteconfig::FetchFailureReason;
using sdk::remoteconfig::LastFetchStatus;
using sdk::remoteconfig::RemoteConfigService;
using sdk::remoteconfig::ServerProfile;

namespace {

// A parse failure is recorded with the parser's own reason, and a default profile is returned, so
// the caller carries on without reading an empty optional.
ServerProfile Profile(const char* json) {
    std::string error;
    auto p = ServerProfile::Parse(json, "test", error);
    EXPECT_TRUE(p) << error;
    return p.value_or(ServerProfile{});
}

// The error field is a fragment that must occur somewhere in the parser's message, usually the
// quoted key at fault, so the rest of the wording can change freely.
struct BadProfileCase {
    const char* name;
    const char* json;
    const char* error;
    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
    // struct's raw bytes.
    friend void PrintTo(const BadProfileCase& c, std::ostream* os) { *os << c.name; }
};

class SdkServerProfileRejects : public ::testing::TestWithParam<BadProfileCase> {};

TEST_P(SdkServerProfileRejects, ABadDocumentWithAClearReason) {
    std::string error;
    EXPECT_FALSE(ServerProfile::Parse(GetParam().json, "bad", error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Several rows sit just past a limit. 100 years of 365 days is 100 * 365 * 86400 = 3153600000
// seconds, so 3153600001 is refused. 9223372036854775808 is 2^63, one above the largest signed
// 64-bit integer, and 18446744073709551615 fits only an unsigned one.
INSTANTIATE_TEST_SUITE_P(
    Table, SdkServerProfileRejects,
    ::testing::Values(BadProfileCase{"NotJson", "{", "not a JSON object"},
                      BadProfileCase{"UnknownOutcome", R"({"outcome": "maybe"})", "\"outcome\""},
                      BadProfileCase{"NegativeLatency", R"({"latency": -1})", "\"latency\""},
                      BadProfileCase{"ValuesNotAnObject", R"({"values": [1]})", "\"values\""},
                      BadProfileCase{"NestedValue", R"({"values": {"k": {"x": 1}}})", "\"k\""},
                      BadProfileCase{"UnknownCallbacks", R"({"callbacks": "soon"})", "\"callbacks\""},
                      BadProfileCase{"ThrottleBeyondAnyClock", R"({"throttleSeconds": 1e300})", "\"throttleSeconds\""},
                      BadProfileCase{"ThrottleJustPastAHundredYears", R"({"throttleSeconds": 3153600001})",
                                     "at most 100 years"},
                      BadProfileCase{"IntegerBeyond64Bits", R"({"values": {"ad_capping_time": 18446744073709551615}})",
                                     "\"ad_capping_time\" is beyond the 64-bit integer range"},
                      BadProfileCase{"IntegerJustBeyond64Bits",
                                     R"({"values": {"k": 9223372036854775808}})", "beyond the 64-bit"}),
    [](const auto& info) { return std::string(info.param.name); });

// The json text is spliced into the document as it stands, so a string value has to bring its own
// escaped quotes.
struct ValueCase {
    const char* name;
    const char* json;  // the value of "k"
    const char* text;  // what the server hands out
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
};

class SdkServerProfileValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SdkServerProfileValues, KeepTheirDigitsAsText) {
    // The joined string is a temporary that lives until the end of this full expression, so the
    // pointer stays valid while Profile parses it.
    ServerProfile p = Profile(("{\"values\": {\"k\": " + std::string(GetParam().json) + "}}").c_str());
    EXPECT_EQ(p.values["k"], GetParam().text);
}

// The two 64-bit limits would lose digits if they passed through a double, which has 53 bits of
// precision. The Text row holds a number that is refused when unquoted, but in quotes it is plain
// text and no range applies.
INSTANTIATE_TEST_SUITE_P(
    Table, SdkServerProfileValues,
    ::testing::Values(ValueCase{"Largest64Bit", "9223372036854775807", "9223372036854775807"},
                      ValueCase{"Smallest64Bit", "-9223372036854775808", "-9223372036854775808"},
                      ValueCase{"Text", "\"18446744073709551615\"", "18446744073709551615"},
                      ValueCase{"Fraction", "1.5", "1.5"},
                      ValueCase{"Bool", "true", "true"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdkServerProfile, ANameThatIsNeitherAFileNorAShippedProfileIsRefused) {
    std::string error;
    EXPECT_FALSE(ServerProfile::Load("no-such-profile", error));
    EXPECT_NE(error.find("no-such-profile"), std::string::npos);
    EXPECT_FALSE(ServerProfile::Load("../content/sdk/remote-config/default", error)) << "names hold no folders";
}

class SdkRemoteConfig : public ::testing::Test {
protected:
    // Inline mode is set after parsing, so it overrides whatever the JSON says about callbacks and
    // these tests do not depend on a worker thread.
    void Use(const char* json) {
        ServerProfile p = Profile(json);
        p.callbacks = sdk::CallbackMode::Inline;
        service().SetServer(p);
    }
    RemoteConfigService& service() { return RemoteConfigService::Current(); }
    engine::testing::TestWorld world;
};

// Each key takes a different route: ad_capping_time has a default of 30 and a server value of 60,
// level_config exists only on the server, inters_start_level only in the defaults, and unknown in
// neither.
TEST_F(SdkRemoteConfig, FetchedValuesGoLiveOnlyWhenActivatedAndDefaultsFillTheRest) {
    Use(R"({"latency": 0.5, "values": {"level_config": "3,1,2", "ad_capping_time": 60}})");
    (void)service().SetDefaultsAsync({{"ad_capping_time", std::int64_t{30}}, {"inters_start_level", std::int64_t{0}}});
    auto fetch = service().FetchAsync(0);
    world.RunFor(0.4);
    EXPECT_FALSE(fetch.IsCompleted()) << "the server's latency has not passed";
    // 0.4 + 0.2 = 0.6 s, which is past the 0.5 s latency.
    world.RunFor(0.2);
    ASSERT_EQ(fetch.Status(), sdk::TaskStatus::Completed);
    EXPECT_EQ(service().Info().LastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(service().GetValue("ad_capping_time").LongValue(), 30) << "fetched, not yet active";
    auto activate = service().ActivateAsync();
    EXPECT_EQ(activate.Result(), true);
    EXPECT_EQ(service().GetValue("ad_capping_time").LongValue(), 60);
    EXPECT_EQ(service().GetValue("level_config").StringValue, "3,1,2");
    EXPECT_EQ(service().GetValue("inters_start_level").Source, sdk::remoteconfig::ValueSource::DefaultValue);
    EXPECT_EQ(service().GetValue("unknown").Source, sdk::remoteconfig::ValueSource::StaticValue);
}

// The reason is compared with the service's answer only when the status is Failure; the Success
// and Pending rows carry Invalid as a filler.
struct OutcomeCase {
    const char* name;
    const char* profile;
    bool offline;
    sdk::TaskStatus task;
    LastFetchStatus status;
    FetchFailureReason reason;
    friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
};

class SdkRemoteConfigOutcome : public SdkRemoteConfig, public ::testing::WithParamInterface<OutcomeCase> {
protected:
    // Reachability is static state that outlives a test, so it is put back here, where GoogleTest
    // also comes after a failed assertion; otherwise the offline row would affect later tests.
    void TearDown() override {
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
};

TEST_P(SdkRemoteConfigOutcome, TheFetchTaskAndTheLastFetchInformationAgree) {
    const OutcomeCase& c = GetParam();
    Use(c.profile);
    // This has to come before the fetch, which is meant to start with the network already gone.
    if (c.offline) engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    auto fetch = service().FetchAsync(0);
    world.Step();
    EXPECT_EQ(fetch.Status(), c.task);
    auto info = service().Info();
    EXPECT_EQ(info.LastFetchStatus, c.status);
    if (c.status == LastFetchStatus::Failure) {
        EXPECT_EQ(info.LastFetchFailureReason, c.reason);
    }
    if (c.reason == FetchFailureReason::Throttled) {
        // A 3600 s throttle ends 60 minutes after the fetch, and the bound of 59 leaves a minute
        // of slack. The hundred-year row passes the same check, which an end time wrapped into the
        // past would not.
        EXPECT_GT(info.ThrottledEndTime, engine::WallClock::Current().UtcNow() + std::chrono::minutes(59));
    }
}

// The offline row uses a success profile, so its failure comes from reachability and not from the
// server's outcome. Pending is the row where the task completes although the last fetch status is
// not Success. The hundred-year throttle is the largest value the parser tests leave acceptable.
INSTANTIATE_TEST_SUITE_P(
    Table, SdkRemoteConfigOutcome,
    ::testing::Values(
        OutcomeCase{"Success", R"({"outcome": "success"})", false, sdk::TaskStatus::Completed, LastFetchStatus::Success,
                    FetchFailureReason::Invalid},
        OutcomeCase{"Failure", R"({"outcome": "failure"})", false, sdk::TaskStatus::Faulted, LastFetchStatus::Failure,
                    FetchFailureReason::Error},
        OutcomeCase{"Throttled", R"({"outcome": "throttled", "throttleSeconds": 3600})", false,
                    sdk::TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled},
        OutcomeCase{"ThrottledForAHundredYears", R"({"outcome": "throttled", "throttleSeconds": 3153600000})", false,
                    sdk::TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled},
        OutcomeCase{"Pending", R"({"outcome": "pending"})", false, sdk::TaskStatus::Completed, LastFetchStatus::Pending,
                    FetchFailureReason::Invalid},
        OutcomeCase{"OfflineNeverReachesTheServer", R"({"outcome": "success"})", true, sdk::TaskStatus::Faulted,
                    LastFetchStatus::Failure, FetchFailureReason::Error}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdkRemoteConfig, ACacheYoungerThanTheExpirationAnswersWithoutTheServer) {
    Use(R"({"values": {"k": "v"}})");
    (void)service().FetchAsync(0);
    world.Step();
    EXPECT_EQ(service().ServerFetches(), 1);
    // No expiration is passed here, so the service's minimum interval decides and the cached
    // answer is used. The first fetch was never activated, so its values are still waiting to go
    // live.
    auto again = service().FetchAndActivateAsync();
    world.Step();
    EXPECT_EQ(service().ServerFetches(), 1) << "within the minimum fetch interval";
    EXPECT_EQ(again.Result(), true);
    (void)service().FetchAsync(0);
    world.Step();
    EXPECT_EQ(service().ServerFetches(), 2) << "a zero expiration always asks the server";
}

// The services answer from a thread of their own; continuations still come on the main thread,
// in the same frame on every run.
TEST(SdkServiceThreads, WorkerAnswersContinueOnTheMainThread) {
    engine::testing::TestWorld world;
    const auto mainThread = std::this_thread::get_id();
    auto& remote = RemoteConfigService::Current();
    ServerProfile p = Profile(R"({"values": {"k": "v"}})");
    p.callbacks = sdk::CallbackMode::Worker;
    remote.SetServer(p);
    auto& analytics = sdk::analytics::AnalyticsService::Current();
    analytics.callbacks = sdk::CallbackMode::Worker;

    // Both are atomic because a continuation that wrongly ran on a worker would write them from
    // there, and the test should report that without a data race.
    std::atomic<int> continued{0};
    std::atomic<bool> onMain{true};
    auto check = [&] {
        if (std::this_thread::get_id() != mainThread) onMain = false;
        ++continued;
    };
    // Twenty rounds with two requests each give 40 continuations: 20 from the dependency checks
    // and 20 from the fetches.
    for (int i = 0; i < 20; ++i) {
        remote.FetchAsync(0).ContinueWithOnMainThread([&](sdk::ServiceTask<>) { check(); });
        analytics.CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
            [&](sdk::ServiceTask<sdk::analytics::DependencyStatus> t) {
                EXPECT_EQ(t.Result(), sdk::analytics::DependencyStatus::Available);
                check();
            });
    }
    // The services wait for their thread at the top of each frame, so answers that are due land
    // in a known frame however the threads are scheduled: dependency checks in the first,
    // fetches (handed to the thread during the first) in the second.
    world.Step();
    EXPECT_EQ(continued, 20);
    world.Step();
    EXPECT_EQ(continued, 40);
    EXPECT_TRUE(onMain);
    // With a zero expiration, requests made in the same frame are neither merged nor answered from
    // the cache, so all 20 count.
    EXPECT_EQ(remote.ServerFetches(), 20);
}

// The counter is declared outside the block so that it outlives the world, and a continuation run
// during teardown would still have a live integer to increment. The world is destroyed at the
// closing brace, before the count is checked.
TEST(SdkServiceThreads, AWorldTornDownWithRequestsInFlightEndsCleanly) {
    int continued = 0;
    {
        engine::testing::TestWorld world;
        // With 5 s of latency the fetch is still unanswered after the single step below.
        ServerProfile p = Profile(R"({"latency": 5})");
        RemoteConfigService::Current().SetServer(p);
        RemoteConfigService::Current().FetchAsync(0).ContinueWithOnMainThread([&](sdk::ServiceTask<>) { ++continued; });
        (void)sdk::analytics::AnalyticsService::Current().CheckAndFixDependenciesAsync();
        world.Step();
    }
    EXPECT_EQ(continued, 0);
}

}  // namespace
