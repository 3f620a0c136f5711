/*
 * Writes a build list and scene documents into temporary content, installs them, and then loads
 * scenes through SceneManager. Install has to come before any load, as it makes the listed scenes
 * known. Faults surface at two stages: a bad scene name in the list fails Install, while bad
 * content inside a scene document fails only when that scene is loaded.
 */
#include "engine/content/SceneDocuments.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/ContentProbe.h"
#include "tests/support/TempContent.h"

namespace {

class SceneDocumentsTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    lumora_test::TempContent content;
};

TEST_F(SceneDocumentsTest, TheBuildListsScenesLoadFromTheirDocuments) {
    content.Write("build.json", R"({"scenes": ["Loading", "Game"]})");
    content.Write("scenes/Loading.json", R"({"objects": [{"name": "Loader"}]})");
    // Controller refers to "m" before Map appears, so references must resolve across the whole
    // document whatever the order.
    content.Write("scenes/Game.json", R"({"objects": [
        {"id": "c", "name": "Controller", "components": [{"type": "ContentProbe", "fields": {"target": {"ref": "m"}}}]},
        {"id": "m", "name": "Map", "active": false}]})");
    ASSERT_TRUE(engine::SceneDocuments::Install());
    EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 2);
    engine::SceneManager::LoadFirstScene();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Loading");

    engine::SceneManager::LoadScene("Game");
    // A frame is run after LoadScene before the new scene is looked at; LoadFirstScene above is
    // checked without one.
    world.Step();
    auto roots = engine::SceneManager::GetActiveScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    auto* probe = roots[0]->GetComponent<lumora_test::ContentProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->awakeCount, 1) << "scene objects wake when the scene is built";
    EXPECT_EQ(probe->target.Get(), roots[1]);
    EXPECT_FALSE(roots[1]->activeInHierarchy());
}

TEST_F(SceneDocumentsTest, ASceneWithBadContentFailsToLoad) {
    content.Write("build.json", R"({"scenes": ["Game"]})");
    content.Write("scenes/Game.json",
                  R"({"objects": [{"name": "A", "components": [{"type": "ContentProbe", "fields": {"peer": {"ref": "ghost"}}}]}]})");
    ASSERT_TRUE(engine::SceneDocuments::Install());
    engine::SceneManager::LoadFirstScene();
    // No half-built scene may remain after the failure.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 0);
    // The logged path leads to the exact field, here peer of the first component of the first
    // object.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "scenes/Game.json: $.objects[0].components[0].fields.peer: dangling"), 1);

    content.Write("build.json", R"({"scenes": ["../Game"]})");
    EXPECT_FALSE(engine::SceneDocuments::Install());
}

}  // namespace
