/*
 * Presses the buttons of the box that offers a bonus level and counts the callbacks that follow.
 * One test offers the box twice to show that listeners do not pile up; the other follows an unlock
 * press through the ad wrapper, from request to answer. In both, the scene is built before Setup
 * is called.
 */
#include "game/screens/UnlockLevelBonusBox.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "tests/support/LevelEndScene.h"

using engine::testing::TestWorld;
using lumora_test::LevelEndScene;

namespace {

TEST(UnlockLevelBonusBox, AnOfferShownAgainRunsOneActionATap) {
    TestWorld world;
    LevelEndScene scene(world, {1, 1001, 2}, 1, 1);
    int unlocks = 0, declines = 0;
    UnlockLevelBonusBox* box = nullptr;
    // Listeners are added in both rounds, so a count of 2 below would mean that those of the first
    // offer had survived into the second.
    for (int offer = 0; offer < 2; ++offer) {
        box = UnlockLevelBonusBox::Setup();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->gameObject()->activeSelf()) << "Setup leaves the box hidden";
        box->AddListenerUnlock([&unlocks] { ++unlocks; });
        box->AddListenerNoThank([&declines] { ++declines; });
        box->LoadLevelInfo(*scene.catalogue->GetLevelBonusDataObject(1001));
        box->Show();
    }
    EXPECT_EQ(box->levelTitle->text(), "Bonus 1001");
    box->btnUnlock->Press();
    box->btnNoThank->Press();
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(declines, 1);
}

// The wrapper takes the request if accepted is true, and answer is then what it reports; a refused
// request never gets to use answer.
struct VideoCase {
    const char* name;
    bool accepted;
    bool answer;
    int successes;
};

class UnlockVideo : public ::testing::TestWithParam<VideoCase> {};

TEST_P(UnlockVideo, TheUnlockButtonWaitsForTheVideoAndTheBoxStaysOpenWithoutAReward) {
    const VideoCase& c = GetParam();
    TestWorld world;
    LevelEndScene scene(world, {1, 1001, 2}, 1, 1);
    auto* wrapper = scene.InstallAds();
    wrapper->accept = c.accepted;
    UnlockLevelBonusBox* box = UnlockLevelBonusBox::Setup();
    box->Show();
    int successes = 0;
    // The request starts from the button's own listener, so a locked button also blocks the
    // request.
    box->AddListenerUnlock([box, &successes] { box->OnClickUnlockLevelBonus([&successes] { ++successes; }); });
    box->btnUnlock->Press();
    EXPECT_EQ(wrapper->placements, std::vector<std::string>{"CLICK_UNLOCK_LEVEL_BONUS"});
    // A refused request brings no later answer to unlock the button, so it must be usable at once.
    EXPECT_EQ(box->btnUnlock->interactable, !c.accepted) << "locked only while the video is pending";
    if (c.accepted) {
        box->btnUnlock->Press();  // a second tap while pending asks for nothing
        EXPECT_EQ(wrapper->placements.size(), 1u);
    }
    if (c.accepted) wrapper->Reward(c.answer);
    // Whatever the answer was, the button has to work again, or the player could not retry.
    EXPECT_TRUE(box->btnUnlock->interactable);
    EXPECT_EQ(successes, c.successes);
    // This holds after a watched video too: closing is left to the success callback, which here
    // just counts.
    EXPECT_TRUE(box->gameObject()->activeSelf());
    scene.ads->selectedAdvertiser = nullptr;
}

INSTANTIATE_TEST_SUITE_P(UnlockLevelBonusBox, UnlockVideo,
                         ::testing::Values(VideoCase{"Watched", true, true, 1}, VideoCase{"ClosedEarly", true, false, 0},
                                           VideoCase{"Refused", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
