#include "game/bot/PlayerBot.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/LevelManager.h"
#include "game/framework/ServiceFactory.h"
#include "game/services/FirebaseRemoteConfigManager.h"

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

// Every position of the shipped play order, each from a fresh data folder as a new player
// starts it, is won within a bounded stretch of simulated time.
TEST(PlayerBot, WinsEveryPositionOfTheShippedPlayOrder) {
    constexpr double kLimitSeconds = 240;
    int positions = 0;
    for (int position = 1;; ++position) {
        engine::testing::TestWorld world;
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
        std::vector<std::string> lines;
        PlayerBot bot({kLimitSeconds, position}, [&lines](const std::string& l) { lines.push_back(l); });
        bot.Begin();
        while (bot.BeforeFrame()) world.Step();
        const int length = static_cast<int>(FirebaseRemoteConfigManager::PlayOrder().size());
        EXPECT_TRUE(bot.won()) << "position " << position << ": " << (lines.empty() ? "no output" : lines.back());
        EXPECT_EQ(world.log().Count(LogLevel::Exception), 0) << "position " << position;
        Quenby::ServiceFactory::Instance().Reset();
        ContentFolder::Set({});
        ++positions;
        if (position >= length) break;
    }
    EXPECT_EQ(positions, 40);
}

// The first tappable item in list order is moved where no pan or zoom brings it out from
// under the slot bar: the bot turns to the other items, finds them all, and gives up only
// when the stuck one has had its turn again since the last find.
TEST(PlayerBot, TurnsToTheOtherItemsWhenOneStaysOutOfReach) {
    engine::testing::TestWorld world;
    ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
    ASSERT_TRUE(SceneDocuments::Install());
    StartupHooks::RunBeforeSceneLoad();
    SceneManager::LoadFirstScene();
    std::vector<std::string> lines;
    PlayerBot bot({600, 3}, [&lines](const std::string& l) { lines.push_back(l); });
    bot.Begin();
    ItemFind* stuck = nullptr;
    while (bot.BeforeFrame()) {
        world.Step();
        if (stuck || LevelManager::itemFinds.empty()) continue;
        stuck = LevelManager::itemFinds.front().Get();
        auto* item = dynamic_cast<RectTransform*>(stuck->transform());
        auto* picture = dynamic_cast<RectTransform*>(item->parent());
        ASSERT_TRUE(item && picture);
        // Tappable at any zoom, 30 px above the picture's bottom edge: at most 150 px up the
        // screen at the deepest zoom, always under the bar.
        stuck->zoomValueAllowSeeItem = 3;
        item->SetSizeDelta({60, 60});
        item->SetAnchoredPosition({-picture->rect().width / 2 + 30, -picture->rect().height / 2 + 30});
    }
    ASSERT_NE(stuck, nullptr);
    EXPECT_FALSE(bot.won());
    EXPECT_FALSE(stuck->wasFound);
    EXPECT_EQ(bot.finds(), LevelManager::ItemAmount() - 1) << (lines.empty() ? "no output" : lines.back());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("every unfound item was tried"), std::string::npos) << lines.back();
    EXPECT_LT(engine::Time::unscaledTimeAsDouble(), 600);
    Quenby::ServiceFactory::Instance().Reset();
    ContentFolder::Set({});
}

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
