/*
 * Checks what a launch does with stored progress and with the loader that waits to enter the game.
 * A two-scene build list is registered, the loading scene wires a manager to an inactive loader,
 * and the test then watches the first frames. The position is settled while the scene loads, the
 * loader is released one frame later, and the manager survives the change of scene.
 */
#include "game/gameplay/LoadLevelManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/SceneAutoLoad.h"
#include "game/gameplay/DataManager.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

struct LaunchCase {
    const char* label;
    int frontier;  // 0: nothing stored
    // The stored position, which the launch overrides with the frontier.
    int position;
    int played;
};

class LoadLevelManagerTest : public ::testing::TestWithParam<LaunchCase> {
protected:
    // A loading scene with the manager and its scene loader; the game scene is empty.
    void Launch() {
        SceneManager::RegisterBuilder("Loading", [this](engine::Scene) {
            // Kept inactive so that it never starts a load of its own in this test.
            GameObject* loaderObject = GameObject::Create("SceneAutoLoad");
            loader = loaderObject->AddComponent<SceneAutoLoad>();
            loaderObject->SetActive(false);
            manager = GameObject::Create("LoadLevelManager")->AddComponent<LoadLevelManager>();
            // Wired after the manager was added but before its first frame, which is when it
            // releases the loader.
            manager->sceneAutoLoad = loader;
            return true;
        });
        SceneManager::RegisterBuilder("Game", [](engine::Scene) { return true; });
        SceneManager::SetBuildList({"Loading", "Game"});
        SceneManager::LoadFirstScene();
    }

    engine::testing::TestWorld world;
    engine::Ref<SceneAutoLoad> loader;
    // Held as a Ref, so the test can ask after the scene change whether the manager still exists.
    engine::Ref<LoadLevelManager> manager;
};

TEST_P(LoadLevelManagerTest, EveryLaunchResumesAtTheFrontierAndReleasesTheLoader) {
    const LaunchCase& c = GetParam();
    // A frontier of 0 stores nothing, as on a first launch, and level 1 is expected.
    if (c.frontier) {
        DataManager::SetLevelUnlockAmount(c.frontier);
        DataManager::SetCurrentLevel(c.position);
    }
    Launch();
    EXPECT_EQ(DataManager::CurrentLevel(), c.played);
    EXPECT_FALSE(loader->allowNextScene) << "released on the first frame, not at wake-up";
    world.Step();
    EXPECT_TRUE(loader->allowNextScene);
    EXPECT_TRUE(manager->firstLoad);

    // It outlives the loading scene.
    SceneManager::LoadScene("Game");
    world.Step();
    EXPECT_TRUE(manager);
    EXPECT_EQ(LoadLevelManager::Instance(), manager.Get());
}

// Position 3 with frontier 7 moves forward to 7, and position 9 with frontier 4 comes back to 4.
INSTANTIATE_TEST_SUITE_P(Table, LoadLevelManagerTest,
                         ::testing::Values(LaunchCase{"frontier_7_position_3", 7, 3, 7},
                                           LaunchCase{"first_launch", 0, 0, 1},
                                           LaunchCase{"position_past_frontier", 4, 9, 4}),
                         [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.label); });

}  // namespace
