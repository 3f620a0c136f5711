// The shipped game scene, booted through the loading scene the way the runner boots it.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/input/ScreenCover.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/WaitingBox.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "game/gameplay/Vistrel.h"
#include "tests/support/ConsentAnswered.h"

using namespace engine;

namespace {

// Every test here starts from a finished boot: SetUp loads the first scene and waits until a level
// has filled LevelManager's item list and "Preload" has gone. The tests then drive the running
// "Main" scene through the shared world, reading its log or acting on its objects and letting time
// pass before they check the result.
class MainScene : public ::testing::Test {
protected:
    void SetUp() override {
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
        lumora_test::AnswerConsent();
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
        // A failed wait here skips the test body, though TearDown still runs.
        ASSERT_TRUE(world.RunUntil([] { return !LevelManager::itemFinds.empty(); }, 10));
        // What the game scene does on its own is checked once the loading scene has gone.
        ASSERT_TRUE(world.RunUntil([] { return !SceneManager::GetSceneByName("Preload").IsValid(); }, 5));
    }
    void TearDown() override {
        // The folder is set through a static call, so it would outlast this fixture and reach
        // later tests in the process.
        ContentFolder::Set({});
    }
    engine::testing::TestWorld world{0.05};
};

TEST_F(MainScene, TheFrontierLevelIsHandedToTheZoomViewAndTheLoadingSceneGoes) {
    world.RunFor(0.5);
    EXPECT_FALSE(SceneManager::GetSceneByName("Preload").IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    auto* spawner = Object::FindObjectOfType<SpawnLevelManager>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(spawner->CurrentLevel);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "handed over to the zoom view"));
    // The log belongs to this test's world, so errors from the boot in SetUp count too.
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
    EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
}

TEST_F(MainScene, ThePickItemButtonFindsTheNextItemInSlotOrder) {
    world.RunFor(3.5);  // the button is wired at the hand-over
    auto* spawner = Object::FindObjectOfType<SpawnLevelManager>();
    ASSERT_TRUE(spawner && spawner->buttonPickItem);
    // Taken before the click, because afterwards the same call has to name a different item.
    ItemFind* next = spawner->CurrentLevel->GetItemNeedFind();
    ASSERT_NE(next, nullptr);
    spawner->buttonPickItem->onClick.Invoke();
    world.RunFor(3);
    EXPECT_TRUE(next->wasFound);
    EXPECT_NE(spawner->CurrentLevel->GetItemNeedFind(), next);
}

TEST_F(MainScene, TheBackKeyClosesABoxOpenedInTheGameScene) {
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Main");
    auto* box = WaitingBox::Setup();
    ASSERT_NE(box, nullptr);
    world.Step();
    ASSERT_TRUE(box->gameObject()->activeInHierarchy());
    EXPECT_EQ(box->gameObject()->scene()->name(), "Main");
    // The launch's app-open ad takes every key while it is up.
    ASSERT_TRUE(world.RunUntil([] { return !ScreenCover::Current().covered(); }, 5));
    engine::testing::TestInput input(world);
    input.PressKey(KeyCode::Escape);
    world.RunFor(1);
    // The box is read through the pointer from Setup, so closing has to hide it, not destroy it.
    EXPECT_FALSE(box->gameObject()->activeInHierarchy());
}

}  // namespace
