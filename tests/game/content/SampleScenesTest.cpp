// Every sample scene of the build list loads from the shipped content and runs without errors.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/ShippedScene.h"

using namespace engine;
using engine::testing::TestWorld;
using lumora_test::ShippedScene;

namespace {

// Loads each named scene into a fresh world, runs it for one simulated second in steps of 1/60 s,
// then checks that it is still the active scene and that nothing was logged as an error or
// exception.
class SampleScenes : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleScenes, LoadAndRunASecondCleanly) {
    TestWorld world{1.0 / 60};
    ShippedScene scene(world);
    // A failed load ends the test here, since the checks below would say nothing about this scene.
    ASSERT_TRUE(scene.Load(GetParam()));
    world.RunFor(1.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), GetParam());
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
    EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SampleScenes,
                         ::testing::Values("Menu", "AdsSample", "UiKit", "Rewards", "Indicators"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
