/*
 * Checks the file that the analytics and attribution services both append their events to, one
 * JSON object a line, in the test world's data folder. Events are sent through the services, and
 * the file is then read back and compared. The journal's size cap is static, so the fixture
 * restores it after each test. When the cap is reached the file moves to a second name, while the
 * analytics service keeps its full list in memory.
 */
#include "sdk/analytics/EventJournal.h"

#include <gtest/gtest.h>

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
