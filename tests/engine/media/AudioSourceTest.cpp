/*
 * Checks AudioSource timing by stepping a world at 0.1 s a frame and comparing isPlaying, time and
 * oneShotCount with the clip lengths. One-shots and the source's main clip are covered separately,
 * then stopped together. The last test loads a clip, a mixer and a mixer group from a manifest
 * written to temporary content.
 */
#include "engine/media/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/TempContent.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

class AudioSourceTest : public ::testing::Test {
protected:
    // The world member is fully built before this body runs, although it is declared further down,
    // so Create already has a world to work in.
    AudioSourceTest() {
        source = engine::GameObject::Create("Audio")->AddComponent<AudioSource>();
        world.Step();  // the source starts and updates from here on
    }
    // Assets takes ownership of the clip; the returned pointer is only borrowed.
    AudioClip* Clip(const std::string& name, float length) {
        return static_cast<AudioClip*>(engine::Assets::Add(name, std::make_unique<AudioClip>(length)));
    }
    engine::testing::TestWorld world{0.1};
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AOneShotKeepsItsSourcePlayingForTheClipsLength) {
    AudioClip* find = Clip("sfx/find", 0.5f);
    source->PlayOneShot(find);
    EXPECT_TRUE(source->isPlaying());
    world.StepFrames(4);  // 0.4 s
    EXPECT_TRUE(source->isPlaying());
    world.Step();  // 0.5 s
    EXPECT_FALSE(source->isPlaying());

    // One-shots layer: the source plays until the last of them has ended, unaffected by time scale.
    world.runtime().SetTimeScale(0);
    source->PlayOneShot(find);
    world.StepFrames(3);
    source->PlayOneShot(find);
    world.StepFrames(4);  // first ended, second has 0.1 s left
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 1);
    world.Step();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ClipPlaybackLoopPauseDelayAndPitch) {
    source->clip = Clip("music/bg", 1.0f);
    source->loop = true;
    source->Play();
    // 25 frames are 2.5 s, so the 1 s clip wraps twice and stands at 0.5 s.
    world.StepFrames(25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);
    source->Pause();
    world.StepFrames(5);
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);

    source->loop = false;
    source->pitch = 2;
    // Starts over from the beginning: the 5 frames of delay use up 0.5 s, and time still reads 0
    // after them.
    source->PlayDelayed(0.5f);
    EXPECT_TRUE(source->isPlaying()) << "a delayed start counts as playing";
    world.StepFrames(5);
    EXPECT_NEAR(source->time(), 0.0f, 1e-4);
    world.StepFrames(4);  // 0.4 s at pitch 2 plays 0.8 s of the clip
    EXPECT_TRUE(source->isPlaying());
    // The fifth playing frame brings the clip to 0.5 s x 2 = 1.0 s, its full length, and with loop
    // off it ends.
    world.StepFrames(1);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->PlayOneShot(source->clip.Get());
    // Stop ends the main clip and the one-shot alike; if either went on, isPlaying would still be
    // true.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ReadsClipAndMixerGroupFromTheManifest) {
    lumora_test::TempContent content;
    content.Write("assets/manifest.json", R"({"assets": {
        "mixer": {"type": "engine.AudioMixer"},
        "mixer/SFX": {"type": "engine.AudioMixerGroup", "fields": {"audioMixer": {"asset": "mixer"}}},
        "sfx/win": {"type": "engine.AudioClip", "fields": {"length": 2.5}}}})");
    auto* win = engine::Assets::Load<AudioClip>("sfx/win");
    ASSERT_NE(win, nullptr);
    EXPECT_FLOAT_EQ(win->length, 2.5f);
    auto* group = engine::Assets::Load<engine::AudioMixerGroup>("mixer/SFX");
    ASSERT_NE(group, nullptr);
    auto* mixer = engine::Assets::Load<engine::AudioMixer>("mixer");
    EXPECT_EQ(group->audioMixer.Get(), mixer);
    // The manifest states the link only on the group's side, yet the mixer can list the group.
    ASSERT_EQ(mixer->FindMatchingGroups("SFX").size(), 1u);
    EXPECT_EQ(mixer->FindMatchingGroups("SFX")[0], group);
}

}  // namespace
