/*
 * Checks that Animation plays clips by name, refuses an unknown name, and stops by itself once a
 * clip's length has passed.
 */
#include "engine/media/Animation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"

namespace {

TEST(Animation, PlaysRegisteredClipsByNameForTheirLength) {
    engine::testing::TestWorld world{0.1};
    engine::AnimationClip show, hide;
    // At 0.1 s a frame, Show lasts 3 frames and Hide 5, which is why the checks step 2 + 1 and 4 +
    // 1 frames.
    show.length = 0.3f;
    hide.length = 0.5f;
    auto* anim = engine::GameObject::Create("Popup")->AddComponent<engine::Animation>();
    anim->AddClip(&show, "Show");
    anim->AddClip(&hide, "Hide");
    EXPECT_EQ(anim->GetClipCount(), 2);
    EXPECT_FALSE(anim->Play("Bounce"));
    world.Step();

    ASSERT_TRUE(anim->Play("Show"));
    EXPECT_TRUE(anim->IsPlaying("Show"));
    world.StepFrames(2);
    EXPECT_TRUE(anim->isPlaying());
    world.Step();
    EXPECT_FALSE(anim->isPlaying());

    // Playing another clip replaces the one that plays.
    anim->Play("Show");
    anim->Play("Hide");
    EXPECT_FALSE(anim->IsPlaying("Show"));
    world.StepFrames(4);
    EXPECT_TRUE(anim->IsPlaying("Hide"));
    world.Step();
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
