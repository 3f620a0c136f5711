#include "sdk/analytics/EventJournal.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/attribution/AttributionService.h"

namespace {

// The ordered JSON type keeps keys as they stand in the file; the plain one would sort them and
// hide a wrong order. A line that is not valid JSON throws and fails the test, and a missing file
// gives an empty list.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

class SdkEventJournal : public ::testing::Test {
protected:
    ~SdkEventJournal() override { sdk::EventJournal::SetSizeCap(sdk::EventJournal::kDefaultSizeCap); }
    engine::testing::TestWorld world;
};

TEST_F(SdkEventJournal, BothSinksAppendOneLineAnEventWithTypedParametersInOrder) {
    auto& analytics = sdk::analytics::AnalyticsService::Current();
    analytics.LogEvent("level_win", {{"level", std::string("12")}, {"time", std::string("40")}});
    // The explicit 64-bit type makes this an integer parameter, in contrast to the numbers sent as
    // text above.
    analytics.LogEvent("impdau_inter_passed", {{"ImpdauPassed", std::int64_t{3}}});
    analytics.SetUserProperty("level_reach", "12");
    sdk::attribution::AttributionService::Current().SendEvent("interstitial_show", {{"b", "2"}, {"a", "1"}});

    auto lines = ReadLines(world.dataFolder() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["sink"], "analytics");
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "level_win");
    EXPECT_EQ(lines[0]["parameters"].dump(), R"({"level":"12","time":"40"})") << "names in the order given";
    EXPECT_TRUE(lines[0]["time"].get<std::string>().ends_with("Z"));
    EXPECT_EQ(lines[1]["parameters"]["ImpdauPassed"], 3) << "a 64-bit integer stays a number";
    EXPECT_EQ(lines[2]["kind"], "user_property");
    EXPECT_EQ(lines[2]["parameters"]["value"], "12");
    EXPECT_EQ(lines[3]["sink"], "attribution");
    EXPECT_EQ(lines[3]["parameters"]["a"], "1");
}

TEST_F(SdkEventJournal, RotatesAtTheSizeCapKeepingOneOlderFile) {
    // The cap is small enough for twelve events to overflow it. A file must be rotated before a
    // line would take it past 400 bytes, because both files are held to that limit.
    sdk::EventJournal::SetSizeCap(400);
    auto& analytics = sdk::analytics::AnalyticsService::Current();
    for (int i = 0; i < 12; ++i) analytics.LogEvent("level_start", {{"level", std::to_string(i)}});
    auto current = world.dataFolder() / "analytics.jsonl";
    auto older = world.dataFolder() / "analytics.jsonl.1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(current), 400u);
    EXPECT_LE(std::filesystem::file_size(older), 400u);
    auto last = ReadLines(current);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back()["parameters"]["level"], "11") << "the newest event is never lost";
    EXPECT_EQ(analytics.Records().size(), 12u) << "memory keeps everything";
}

// A crash, a kill or a full disk can leave the last line half written; the next launch starts on
// a line of its own, so every line of the file still parses.
TEST_F(SdkEventJournal, ATornLastLineIsDroppedBeforeTheNextAppend) {
    const auto path = world.dataFolder() / "analytics.jsonl";
    const std::string whole = R"({"time":"t","sink":"analytics","kind":"event","name":"level_start","parameters":{}})";
    for (const std::string& torn : {std::string(R"({"time":"2024-01-01T00:0)"), std::string("{"),
                                    std::string(5000, 'x')}) {
        std::ofstream(path, std::ios::binary) << whole << "\n" << torn;
        sdk::EventJournal::Append("analytics", "event", "level_win", nlohmann::ordered_json::object());
        auto lines = ReadLines(path);
        ASSERT_EQ(lines.size(), 2u) << "the fragment goes, the whole line before it stays";
        EXPECT_EQ(lines.front()["name"], "level_start");
        EXPECT_EQ(lines.back()["name"], "level_win");
    }
    // A file that is one fragment and nothing else is emptied.
    std::ofstream(path, std::ios::binary) << R"({"ti)";
    sdk::EventJournal::Append("analytics", "event", "level_win", nlohmann::ordered_json::object());
    EXPECT_EQ(ReadLines(path).size(), 1u);
}

// A disk that fills up, at once or in the middle of a line: the line does not stay half written,
// the player's run goes on, and the warning comes once, not at every event.
struct FailingStreamCase {
    const char* name;
    bool midLine;  // the disk takes part of the line before it is full
};
void PrintTo(const FailingStreamCase& c, std::ostream* os) { *os << c.name; }

class SdkEventJournalFailure : public SdkEventJournal, public ::testing::WithParamInterface<FailingStreamCase> {};

TEST_P(SdkEventJournalFailure, WarnsOnceAndLeavesOnlyWholeLines) {
    const auto path = world.dataFolder() / "analytics.jsonl";
    auto& analytics = sdk::analytics::AnalyticsService::Current();
    analytics.LogEvent("level_start", {{"level", std::string("1")}});
    ASSERT_EQ(ReadLines(path).size(), 1u);
    struct rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    if (GetParam().midLine) {
        // The file may grow by a few bytes only: the next line is cut after them.
        struct rlimit small = saved;
        small.rlim_cur = std::filesystem::file_size(path) + 16;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    } else {
        std::filesystem::remove(path);
        std::filesystem::create_symlink("/dev/full", path);
    }
    for (int i = 0; i < 3; ++i) analytics.LogEvent("level_win", {{"level", std::to_string(i)}});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning, "Could not append to"), 1);
    EXPECT_EQ(analytics.Events("level_win").size(), 3u) << "the events themselves still count";
    if (GetParam().midLine) {
        EXPECT_EQ(ReadLines(path).size(), 1u) << "nothing of the cut lines stays";
        analytics.LogEvent("level_win", {{"level", std::string("after")}});
        auto lines = ReadLines(path);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines.back()["parameters"]["level"], "after");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SdkEventJournalFailure,
                         ::testing::Values(FailingStreamCase{"FullDisk", false}, FailingStreamCase{"FullMidLine", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A named pipe where the journal should be, with no one reading it: once its buffer is full the
// appends fail (and warn once) instead of holding the game up for ever.
TEST_F(SdkEventJournal, ANamedPipeInItsPlaceNeverBlocksTheGame) {
    const auto path = world.dataFolder() / "analytics.jsonl";
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    // Someone holds the pipe open and never reads, so what is written stays until it is full.
    const int holder = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    auto& analytics = sdk::analytics::AnalyticsService::Current();
    for (int i = 0; i < 2000; ++i) analytics.LogEvent("level_start", {{"level", std::to_string(i)}});
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning, "Could not append to"), 1);
    ::close(holder);
    std::filesystem::remove(path);
    analytics.LogEvent("level_start", {{"level", std::string("after")}});
    EXPECT_EQ(ReadLines(path).size(), 1u);
}

// Only a window of the newest records stays in memory, so a long run does not grow; the last
// value of a user property is kept however long ago it was set.
TEST_F(SdkEventJournal, MemoryKeepsAWindowOfTheNewestRecords) {
    auto& analytics = sdk::analytics::AnalyticsService::Current();
    auto& attribution = sdk::attribution::AttributionService::Current();
    analytics.SetUserProperty("days_playing", "3");
    const std::size_t total = sdk::analytics::AnalyticsService::kKeptRecords + 50;
    for (std::size_t i = 0; i < total; ++i) {
        analytics.LogEvent("level_start", {{"level", std::to_string(i)}});
        attribution.SendEvent("interstitial_show", {{"n", std::to_string(i)}});
    }
    auto records = analytics.Records();
    ASSERT_EQ(records.size(), sdk::analytics::AnalyticsService::kKeptRecords);
    EXPECT_EQ(std::get<std::string>(records.back().parameters[0].value), std::to_string(total - 1));
    EXPECT_EQ(analytics.UserProperty("days_playing"), "3");
    auto events = attribution.Events();
    ASSERT_EQ(events.size(), sdk::attribution::AttributionService::kKeptEvents);
    EXPECT_EQ(events.back().values.at("n"), std::to_string(total - 1));
    EXPECT_EQ(ReadLines(world.dataFolder() / "analytics.jsonl").size() +
                  ReadLines(world.dataFolder() / "analytics.jsonl.1").size(),
              1 + 2 * total)
        << "the journal has them all";
}

TEST_F(SdkEventJournal, TextThatIsNotUtf8StillMakesALine) {
    // The byte 0xff never occurs in UTF-8, and the JSON library by default throws when asked to
    // write such text. The event must still give one line that parses; what becomes of the byte is
    // left open.
    sdk::analytics::AnalyticsService::Current().LogEvent("ads_reward_fail", {{"errormsg", std::string("bad \xff byte")}});
    auto lines = ReadLines(world.dataFolder() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "ads_reward_fail");
}

}  // namespace
