/*
 * Checks a scene component that works with a shared stack of back objects, logs its name and
 * remembers which scene leads back from which. The stack and its emptied callback are static, so
 * they are reached through the class, while previous scenes are kept in PlayerPrefs between calls.
 */
#include "game/framework/BaseScenes.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;

namespace {

class BaseScenesTest : public ::testing::Test {
protected:
    TestWorld world;
    TestInput input{world};
    BaseScenes* scene = GameObject::Create("Home")->AddComponent<BaseScenes>();
};

TEST_F(BaseScenesTest, AKeyListsTheStackTopFirstUnlessEscapeIsLocked) {
    GameObject::Create("Lower")->AddComponent<BackObj>();
    GameObject::Create("Upper")->AddComponent<BackObj>();
    world.Step();
    // Drops the start-up lines so that only the key's output is compared. Upper was created last,
    // so it is listed first.
    world.log().Clear();
    input.PressKey(KeyCode::A);
    EXPECT_EQ(world.log().Messages(LogLevel::Info),
              (std::vector<std::string>{"_backObjs Upper", "_backObjs Lower"}));

    world.log().Clear();
    scene->isLockEscape = true;
    input.PressKey(KeyCode::A);
    EXPECT_TRUE(world.log().Messages(LogLevel::Info).empty());
}

TEST_F(BaseScenesTest, LogsItsNameAtEnableAndStartAndEmptiesTheStackWhenDisabled) {
    world.Step();
    EXPECT_EQ(world.log().Count(LogLevel::Info, "Start Scene : <color=yellow>Home</color>"), 2);
    GameObject::Create("Popup")->AddComponent<BackObj>();
    int emptied = 0;
    BaseScenes::actionStackEmty() = [&emptied] { ++emptied; };
    scene->SetEnabled(false);
    EXPECT_TRUE(BaseScenes::_backObjs().empty());
    BaseScenes::Remove();
    EXPECT_EQ(emptied, 0) << "a pop on an empty stack is ignored";
    // Destroying the component also clears the static callback, which holds a reference to the
    // local counter.
    Object::DestroyImmediate(scene);
    EXPECT_FALSE(BaseScenes::actionStackEmty());
}

TEST_F(BaseScenesTest, PreviousSceneKeys) {
    const std::string active = SceneManager::GetActiveScene().name();
    scene->LoadSceneSavePrev("Shop");
    // The key is built from the scene being opened and the value is the one being left, so Shop
    // leads back to the active scene.
    EXPECT_EQ(PlayerPrefs::GetString("PrevOfShop"), active);
    EXPECT_EQ(scene->PrevScene(), "");
    PlayerPrefs::SetString("PrevOf" + active, "Menu");
    EXPECT_EQ(scene->PrevScene(), "Menu");
    scene->LoadPrevScene();
    EXPECT_FALSE(Application::isQuitting());
    // Without the key PrevScene is empty again, and LoadPrevScene quits instead of loading.
    PlayerPrefs::DeleteKey("PrevOf" + active);
    scene->LoadPrevScene();
    EXPECT_TRUE(Application::isQuitting()) << "no previous scene: the back path leaves the app";
}

}  // namespace
