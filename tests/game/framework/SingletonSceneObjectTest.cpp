/*
 * Exercises a singleton base that looks up a component in the loaded scenes and never creates one.
 * A found component is cached until it goes with its scene, after which the next call searches
 * again. A failed search logs an error every time.
 */
#include "game/framework/SingletonSceneObject.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"

using engine::GameObject;
using engine::LogLevel;
using engine::SceneManager;
using engine::testing::TestWorld;

namespace {

class LevelBoard : public SingletonSceneObject<LevelBoard> {
    LUMORA_OBJECT(LevelBoard, SingletonSceneObject<LevelBoard>)
};
LUMORA_DEFINE_TYPE(LevelBoard, "LumoraTest.LevelBoard") {}

TEST(SingletonSceneObject, WithoutOneLoadedLogsEveryCallAndCreatesNothing) {
    TestWorld world;
    // A switched-off component must not satisfy the lookup.
    auto* inactive = GameObject::Create("Inactive");
    inactive->AddComponent<LevelBoard>();
    inactive->SetActive(false);

    for (int call = 0; call < 3; ++call) EXPECT_EQ(LevelBoard::Instance(), nullptr);
    EXPECT_EQ(world.log().Messages(LogLevel::Error),
              (std::vector<std::string>(3, "LumoraTest.LevelBoard == null")));
    // Passing true counts inactive objects too, so 1 means that only the board made above exists.
    EXPECT_EQ(engine::Object::FindObjectsOfType<LevelBoard>(true).size(), 1u);
}

TEST(SingletonSceneObject, CachesTheFoundOneUntilItsSceneGoes) {
    TestWorld world;
    for (const char* name : {"Game", "Game2"})
        SceneManager::RegisterBuilder(name, [name](engine::Scene) {
            GameObject::Create(std::string(name) + "Board")->AddComponent<LevelBoard>();
            return true;
        });
    SceneManager::LoadFirstScene();
    LevelBoard* first = LevelBoard::Instance();
    ASSERT_NE(first, nullptr);
    // A second active board must neither replace the cached one nor cause an error.
    GameObject::Create("Second")->AddComponent<LevelBoard>();
    EXPECT_EQ(LevelBoard::Instance(), first);

    SceneManager::LoadScene("Game2");
    world.Step();
    LevelBoard* next = LevelBoard::Instance();
    ASSERT_NE(next, nullptr);
    // The old scene took both of its boards along, so the cached pointer must give way to the new
    // scene's board.
    EXPECT_EQ(next->gameObject()->GetName(), "Game2Board");
    EXPECT_TRUE(world.log().Messages(LogLevel::Error).empty());
}

}  // namespace
