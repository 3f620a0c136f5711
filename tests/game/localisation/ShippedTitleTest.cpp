// Level titles of the shipped game follow the player's language.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/platform/Application.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "tests/support/ConsentAnswered.h"

using namespace engine;

namespace {

// The position counts along the play order, and the expected string is the complete title, number
// included.
struct TitleCase {
    SystemLanguage language;
    int position;
    const char* expected;
};

class ShippedTitle : public ::testing::TestWithParam<TitleCase> {
protected:
    void SetUp() override {
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
    }
    // The content folder is global, so it is reset here; otherwise later tests in the same program
    // would read the shipped files.
    void TearDown() override {
        ContentFolder::Set({});
    }
    engine::testing::TestWorld world{0.1};
};

TEST_P(ShippedTitle, ReadsInTheDeviceLanguage) {
    // Set before the startup hooks and the first scene, because the language is picked when the
    // first text is looked up.
    Application::SetSystemLanguage(GetParam().language);
    lumora_test::AnswerConsent();
    StartupHooks::RunBeforeSceneLoad();
    SceneManager::LoadFirstScene();
    world.StepFrames(2);
    DataManager::SetCurrentLevel(GetParam().position);
    SpawnLevelManager* spawner = nullptr;
    // The spawner and its level turn up some frames after the scene loads, so the search is
    // repeated on each try until both exist.
    ASSERT_TRUE(world.RunUntil(
        [&spawner] {
            spawner = Object::FindObjectOfType<SpawnLevelManager>();
            return spawner && spawner->CurrentLevel;
        },
        15));
    // Despite its name, levelTile is the label that holds the title text.
    ASSERT_TRUE(spawner->CurrentLevel->levelTile);
    EXPECT_EQ(spawner->CurrentLevel->levelTile->text(), GetParam().expected);
}

// The layout differs by language: German has a colon after the number, French has none. The
// Japanese case expects the bare title without a number.
INSTANTIATE_TEST_SUITE_P(Table, ShippedTitle,
                         ::testing::Values(TitleCase{SystemLanguage::English, 2, "Level 2 Grandma's Kitchen"},
                                           TitleCase{SystemLanguage::French, 2, "Niveau 2 La cuisine de grand-mère"},
                                           TitleCase{SystemLanguage::German, 3, "Level 3: Staubiger Dachboden"},
                                           TitleCase{SystemLanguage::Japanese, 6, "プレイルーム"}),
                         [](const ::testing::TestParamInfo<TitleCase>& info) {
                             // Cases are named by language alone, so a second case for the same
                             // language would clash.
                             return std::string(Application::LanguageName(info.param.language));
                         });

}  // namespace
