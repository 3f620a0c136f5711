#include "game/bot/PlayerBot.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/ServiceFactory.h"

using namespace engine;

namespace {

struct BotCase {
    const char* name;
    int position;  // 0: the launch position (the first level, with its tutorial)
};

class PlayerBotWins : public ::testing::TestWithParam<BotCase> {};

// Boots the shipped content the way the runner does and lets the bot play.
TEST_P(PlayerBotWins, PlaysTheShippedLevelToTheWinPanel) {
    engine::testing::TestWorld world;
    ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
    ASSERT_TRUE(SceneDocuments::Install());
    StartupHooks::RunBeforeSceneLoad();
    SceneManager::LoadFirstScene();

    std::vector<std::string> lines;
    PlayerBot bot({300, GetParam().position}, [&lines](const std::string& l) { lines.push_back(l); });
    bot.Begin();
    while (bot.BeforeFrame()) world.Step();

    EXPECT_TRUE(bot.won()) << (lines.empty() ? std::string("no output") : lines.back());
    EXPECT_EQ(bot.ExitCode(), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("win position " + std::to_string(GetParam().position ? GetParam().position : 1), 0), 0u)
        << lines.back();
    EXPECT_EQ(static_cast<int>(lines.size()), bot.finds() + 1) << "one line per find and one for the win";
    EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
    Quenby::ServiceFactory::Instance().Reset();
    ContentFolder::Set({});
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerBotWins,
                         ::testing::Values(BotCase{"FirstLevelWithTutorial", 0}, BotCase{"NormalLevel", 5},
                                           BotCase{"BonusLevel", 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerBot, GivesUpAtItsTimeLimit) {
    engine::testing::TestWorld world;
    ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
    ASSERT_TRUE(SceneDocuments::Install());
    SceneManager::LoadFirstScene();
    std::vector<std::string> lines;
    PlayerBot bot({3, 0}, [&lines](const std::string& l) { lines.push_back(l); });
    bot.Begin();
    while (bot.BeforeFrame()) world.Step();
    EXPECT_FALSE(bot.won());
    EXPECT_EQ(bot.ExitCode(), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("gave up", 0), 0u);
    ContentFolder::Set({});
}

}  // namespace
