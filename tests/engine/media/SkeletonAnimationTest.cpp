/*
 * Checks which entry is current on track 0 of a skeleton, when a queued entry takes over, and what
 * an unknown animation name does. The fixture registers an asset with three animations of known
 * length and leaves the object inactive, so each test chooses when to activate it. Frames last 0.1
 * s, which turns every handover into a count of frames.
 */
#include "engine/media/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"

namespace {

using engine::SkeletonAnimation;

class SkeletonAnimationTest : public ::testing::Test {
protected:
    SkeletonAnimationTest() {
        auto data = std::make_unique<engine::SkeletonDataAsset>();
        data->animations = {{"idle", 1.0f}, {"reveal", 1.5f}, {"dance", 0.8f}};
        // The asset collection takes ownership here, and the component is given only the returned
        // pointer.
        auto* asset = static_cast<engine::SkeletonDataAsset*>(engine::Assets::Add("art/level7", std::move(data)));
        go = engine::GameObject::Create("Art");
        go->SetActive(false);
        skeleton = go->AddComponent<SkeletonAnimation>();
        skeleton->skeletonDataAsset = asset;
        skeleton->startingAnimation = "idle";
        skeleton->startingLoop = true;
    }
    engine::testing::TestWorld world{0.1};
    engine::GameObject* go = nullptr;
    SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonAnimationTest, PlaysANonLoopingAnimationThenItsQueuedLoopingOne) {
    // The starting animation is readable before the object first activates.
    auto start = skeleton->GetCurrent(0);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->animationName, "idle");
    EXPECT_FLOAT_EQ(start->duration, 1.0f);

    go->SetActive(true);
    auto reveal = skeleton->SetAnimation(0, "reveal", false);
    // A delay of 0 queues "dance" for the end of "reveal" at 1.5 s, so it does not cut in at once.
    auto dance = skeleton->AddAnimation(0, "dance", true, 0);
    ASSERT_NE(reveal, nullptr);
    ASSERT_NE(dance, nullptr);
    world.Step();  // the component starts; the track advances from this frame on
    world.StepFrames(13);  // 1.4 s of "reveal"
    EXPECT_EQ(skeleton->GetCurrent(0), reveal);
    EXPECT_FALSE(reveal->IsComplete());
    world.StepFrames(2);  // 1.6 s: "dance" began 0.1 s ago
    EXPECT_EQ(skeleton->GetCurrent(0), dance);
    EXPECT_NEAR(dance->trackTime, 0.1f, 1e-4);
    world.StepFrames(20);  // a looping entry stays current
    EXPECT_EQ(skeleton->GetCurrent(0), dance);
    EXPECT_TRUE(dance->loop);
}

TEST_F(SkeletonAnimationTest, QueueAfterALoopWaitsForItsLoopEndAndUnknownNamesFail) {
    go->SetActive(true);
    world.StepFrames(3);  // 0.3 s into the looping "idle"
    // "idle" loops every 1 s, so the queued entry waits for the loop to end at 1.0 s although it
    // was added at 0.3 s.
    auto reveal = skeleton->AddAnimation(0, "reveal", false, 0);
    world.StepFrames(6);  // 0.9 s
    EXPECT_EQ(skeleton->GetCurrent(0)->animationName, "idle");
    world.StepFrames(2);  // 1.1 s
    EXPECT_EQ(skeleton->GetCurrent(0), reveal);

    // An unknown name yields null and a logged error, and the entry that was playing stays
    // current.
    EXPECT_EQ(skeleton->SetAnimation(0, "fly", false), nullptr);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "animation not found: fly"));
    EXPECT_EQ(skeleton->GetCurrent(0), reveal);
}

}  // namespace
