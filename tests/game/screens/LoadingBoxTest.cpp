/*
 * Follows the loading box's bar from Show to its end in both modes. The bar eases to 0.75 and
 * waits there until LOAD_LEVEL_COMPLETE arrives through the observer, then runs on to 1. With
 * loadNewScene set the box then destroys itself; otherwise it fades out, goes inactive and keeps
 * its subscription until a scene unload frees it. The waits between the checks are matched to the
 * length of these phases.
 */
#include "game/screens/LoadingBox.h"

#include <gtest/gtest.h>

#include "engine/content/ContentFolder.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"

using engine::testing::TestWorld;
using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

namespace {

// The parameter is the value given to loadNewScene, which decides how the box ends.
class LoadingBoxFill : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { engine::ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content"); }
    void TearDown() override { engine::ContentFolder::Set({}); }
    TestWorld world{0.05};
};

// The shipped template, shown as the HUD shows it before a reload.
TEST_P(LoadingBoxFill, FillsToThreeQuartersThenCompletesOnTheLevelsNotice) {
    const bool loadNewScene = GetParam();
    LoadingBox* box = LoadingBox::Setup();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->progressBar && box->canvasGroup);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    box->loadNewScene = loadNewScene;
    // The box may destroy itself during the test. The Ref then tests false, while the raw pointer
    // would no longer be usable.
    engine::Ref<LoadingBox> ref(box);
    box->Show();
    world.RunFor(1.5);
    const float midway = box->progressBar->value();
    // 0.375 is half of 0.75, where a bar moving at constant speed would stand at half time.
    EXPECT_GT(midway, 0.375f) << "eased out: more than half way at half time";
    EXPECT_LT(midway, 0.75f);
    world.RunFor(2.0);
    EXPECT_NEAR(box->progressBar->value(), 0.75f, 1e-4f);
    world.RunFor(5);
    EXPECT_NEAR(box->progressBar->value(), 0.75f, 1e-4f) << "without the notice the bar waits at 0.75";

    Observer::Instance().Notify(ObserverName::LOAD_LEVEL_COMPLETE);
    world.RunFor(0.5);
    EXPECT_GT(box->progressBar->value(), 0.75f);
    EXPECT_LT(box->progressBar->value(), 1.0f);
    // 0.5 + 0.6 = 1.1 since the notice, by which time the bar has completed.
    world.RunFor(0.6);
    // In this mode the test has to end here, as every check below reads the box.
    if (loadNewScene) {
        EXPECT_FALSE(ref) << "the box ends itself";
        return;
    }
    ASSERT_TRUE(ref);
    EXPECT_FLOAT_EQ(box->progressBar->value(), 1.0f);
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(box->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    // Still subscribed: a later notice runs the completion again.
    box->progressBar->SetValue(0.5f);
    // The bar was pulled back to 0.5, so reaching 1 again can only come from this second notice,
    // which the box receives while inactive.
    Observer::Instance().Notify(ObserverName::LOAD_LEVEL_COMPLETE);
    world.RunFor(1.1);
    EXPECT_FLOAT_EQ(box->progressBar->value(), 1.0f);
    // A faded box has done its work: the next scene unload frees it.
    engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetActiveScene());
    // The unload is asynchronous, so a few frames pass before the Ref is checked.
    world.StepFrames(3);
    EXPECT_FALSE(ref) << "a faded box does not stay for the whole run";
}

INSTANTIATE_TEST_SUITE_P(LoadingBox, LoadingBoxFill, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "LoadNewScene" : "FadeOut"); });

}  // namespace
