// The shipped loading scene starting analytics and remote configuration, as the runner boots it.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/platform/Application.h"
#include "engine/testing/TestWorld.h"
#include "game/bot/PlayerBot.h"
#include "game/gameplay/LevelManager.h"
#include "game/services/FirebaseManager.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/remoteconfig/RemoteConfigService.h"
#include "tests/support/ConsentAnswered.h"

using namespace engine;
using sdk::remoteconfig::RemoteConfigService;

namespace {

// Boots the shipped content against a server profile and checks what analytics and remote
// configuration have delivered once play begins, or that they stay idle offline. Boot sets the
// server and callback mode before the startup hooks and the first scene run, so the services are
// configured before any game code asks for them. The tests then step the world until level items
// exist, a time span passes or the bot stops, and read the results from the service singletons,
// static configuration fields, the log and the journal file.
class ServicesStartup : public ::testing::Test {
protected:
    void SetUp() override {
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
    }
    void TearDown() override {
        // The content folder is static state that outlives the fixture, so it is cleared for
        // whichever test runs next in the process.
        ContentFolder::Set({});
    }
    // Boots the shipped content against one of the shipped servers.
    void Boot(const char* server, sdk::CallbackMode callbacks = sdk::CallbackMode::Inline) {
        std::string error;
        auto profile = sdk::remoteconfig::ServerProfile::Load(server, error);
        ASSERT_TRUE(profile) << error;
        // The mode goes into the profile before SetServer receives it, and into analytics
        // separately, so both services answer in the same way.
        profile->callbacks = callbacks;
        RemoteConfigService::Current().SetServer(*profile);
        sdk::analytics::AnalyticsService::Current().callbacks = callbacks;
        lumora_test::AnswerConsent();
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
    }
    // The "level" parameter of the journal's events of the given names, as "name level".
    std::vector<std::string> Journal(std::initializer_list<const char*> names) {
        // The outer loop walks the file line by line, so the result keeps journal order whatever
        // the order of the names. A level_start line whose level is "35" becomes "level_start 35".
        // A file that cannot be opened gives an empty list.
        std::vector<std::string> events;
        std::ifstream in(world.dataFolder() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            // The level is read only from events whose name matched, so others may lack it; a
            // matching event without a string level makes get throw.
            for (const char* name : names)
                if (j["name"] == name) events.push_back(std::string(name) + " " + j["parameters"]["level"].get<std::string>());
        }
        return events;
    }
    engine::testing::TestWorld world{0.05};
};

TEST_F(ServicesStartup, OnlineTheServerPlayOrderAndCappingArriveBeforeTheFirstLevelStarts) {
    Boot("default");
    ASSERT_TRUE(world.RunUntil([] { return !LevelManager::itemFinds.empty(); }, 20));
    auto* firebase = Quenby::FirebaseManager::Instance();
    ASSERT_NE(firebase, nullptr);
    EXPECT_TRUE(firebase->isLoaded);
    EXPECT_TRUE(firebase->IsRemoteConfigReady());
    EXPECT_EQ(FirebaseRemoteConfigManager::interstitialCappingTime, 45);
    // The size is asserted first because back() on an empty vector is undefined. Positions count
    // from 1: entry 41 is level 36, as the bot tests show, and entry 42, the last, is level 37.
    ASSERT_EQ(FirebaseRemoteConfigManager::levelConfig.size(), 42u);
    EXPECT_EQ(FirebaseRemoteConfigManager::levelConfig.back(), 37);
    EXPECT_EQ(RemoteConfigService::Current().ServerFetches(), 1);
    auto starts = sdk::analytics::AnalyticsService::Current().Events("level_start");
    ASSERT_EQ(starts.size(), 1u);
    // Comparing the whole vector also proves that level is the only parameter and is sent as text,
    // not as a number.
    EXPECT_EQ(starts[0].parameters, (std::vector<sdk::analytics::Parameter>{{"level", std::string("1")}}));
    EXPECT_EQ(Journal({"level_start"}), std::vector<std::string>{"level_start 1"});
    EXPECT_EQ(sdk::analytics::AnalyticsService::Current().UserProperty("days_playing"), "1");
    EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
}

// As on a device: the services answer on threads of their own, and the answers reach the game
// through the world's main-thread queue.
TEST_F(ServicesStartup, AnswersFromTheServiceThreadsReachTheGameBeforeTheFirstLevelStarts) {
    Boot("default", sdk::CallbackMode::Worker);
    ASSERT_TRUE(world.RunUntil([] { return !LevelManager::itemFinds.empty(); }, 20));
    auto* firebase = Quenby::FirebaseManager::Instance();
    ASSERT_NE(firebase, nullptr);
    EXPECT_TRUE(firebase->IsRemoteConfigReady());
    EXPECT_EQ(FirebaseRemoteConfigManager::interstitialCappingTime, 45);
    ASSERT_EQ(FirebaseRemoteConfigManager::levelConfig.size(), 42u);
    EXPECT_EQ(RemoteConfigService::Current().ServerFetches(), 1);
    EXPECT_EQ(sdk::analytics::AnalyticsService::Current().Events("level_start").size(), 1u);
    // An empty queue shows that no service answer is still waiting for the main thread.
    EXPECT_EQ(MainThreadQueue::Of(world.runtime()).Pending(), 0u);
    EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
}

TEST_F(ServicesStartup, OfflineForTheWholeWindowNothingStartsAndNothingIsFetched) {
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Boot("default");
    // The coarser step covers the 70 s in 280 frames instead of the 1400 that 0.05 s steps would
    // take.
    world.SetStep(0.25);
    world.RunFor(70);
    EXPECT_EQ(sdk::analytics::AnalyticsService::Current().DependencyChecks(), 0);
    EXPECT_EQ(RemoteConfigService::Current().ServerFetches(), 0);
    // The default server sends 45, as the online tests check, so 30 here means no server value was
    // applied.
    EXPECT_EQ(FirebaseRemoteConfigManager::interstitialCappingTime, 30);
    EXPECT_EQ(FirebaseRemoteConfigManager::interstitialStartLevel, 0);
    EXPECT_TRUE(sdk::analytics::AnalyticsService::Current().Records().empty());
}

TEST_F(ServicesStartup, TheBotPlaysALevelThatOnlyTheServerPlayOrderHolds) {
    Boot("default");
    std::vector<std::string> lines;
    PlayerBot bot({300, 41}, [&lines](const std::string& l) { lines.push_back(l); });
    // BeforeFrame runs ahead of each world step and its first false ends the loop; won() then
    // tells a win from any other ending.
    bot.Begin();
    while (bot.BeforeFrame()) world.Step();
    ASSERT_TRUE(bot.won()) << (lines.empty() ? std::string("no output") : lines.back());
    // Searching backwards from index 0 can match only at the start, so this is a prefix test that
    // ignores the rest of the line.
    EXPECT_EQ(lines.back().rfind("win position 41", 0), 0u) << lines.back();
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Level36"));
    EXPECT_EQ(Journal({"level_start"}), std::vector<std::string>{"level_start 36"});
}

TEST_F(ServicesStartup, TheJournalOfABotRunHoldsEachLevelsStartAndWinInOrder) {
    Boot("default");
    PlayerBot::Options options;
    options.maxSeconds = 300;
    options.level = 40;  // the last entry of the built-in order, then one only the server has
    options.levels = 2;
    // With both chances at zero, neither random action should add entries to the exact list of
    // starts and wins expected below.
    options.restartChance = 0;
    options.listChance = 0;
    std::vector<std::string> lines;
    PlayerBot bot(options, [&lines](const std::string& l) { lines.push_back(l); });
    bot.Begin();
    while (bot.BeforeFrame()) world.Step();
    ASSERT_TRUE(bot.won()) << (lines.empty() ? std::string("no output") : lines.back());
    // Starts name the level id, wins the play position.
    EXPECT_EQ(Journal({"level_start", "level_win"}),
              (std::vector<std::string>{"level_start 35", "level_win 40", "level_start 36", "level_win 41"}));
    // The property follows the play position, 41, and not the level id, 36.
    EXPECT_EQ(sdk::analytics::AnalyticsService::Current().UserProperty("level_reach"), "41");
}

}  // namespace
