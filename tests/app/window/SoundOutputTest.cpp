// The shipped audio manager heard through SDL2_mixer, on the dummy audio driver (no device).
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "app/window/SoundOutput.h"
#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/media/AudioSource.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/ServiceFactory.h"
#include "game/screens/MusicManager.h"
#include "tests/support/ConsentAnswered.h"

using namespace engine;
using lumora::window::SoundOutput;

namespace {

// Boots the shipped game with a SoundOutput attached to its runtime. Tests give orders to the
// music manager, step a frame so that the output can follow, then ask the output what the mixer is
// doing.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver hint must come before SoundOutput opens the audio device, because SDL picks
        // the driver when audio starts.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
        sound = std::make_unique<SoundOutput>(world.runtime(), SoundOutput::Mode::Device);
        lumora_test::AnswerConsent();
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
        // The manager comes with the loading scene, so it is awaited rather than created here.
        ASSERT_TRUE(world.RunUntil([] { return MusicManager::Instance() && MusicManager::Instance()->musicSource; }, 5));
        manager = MusicManager::Instance();
    }
    void TearDown() override {
        // The output is built on the world's runtime, so it goes first, while the world is still
        // alive.
        sound.reset();
        Quenby::ServiceFactory::Instance().Reset();
        ContentFolder::Set({});
    }

    engine::testing::TestWorld world;
    std::unique_ptr<SoundOutput> sound;
    MusicManager* manager = nullptr;
};

TEST_F(Sound, TheBackgroundMusicSoundsAndItsSwitchSilencesIt) {
    ASSERT_TRUE(sound->audible()) << SDL_GetError();
    manager->PlayBGMusic();
    world.Step();
    AudioSource& music = *manager->musicSource;
    ASSERT_TRUE(music.isClipPlaying());
    EXPECT_GE(sound->clipsPlaying(), 1);
    EXPECT_GT(sound->ChannelVolume(music), 0);

    manager->TurnMusicVolune(false);
    world.Step();
    // A silenced source still has its channel, at volume 0; after Stop the answer is -1, for no
    // channel.
    EXPECT_EQ(sound->ChannelVolume(music), 0);
    manager->TurnMusicVolune(true);
    world.Step();
    EXPECT_GT(sound->ChannelVolume(music), 0);

    music.Stop();
    world.Step();
    EXPECT_EQ(sound->ChannelVolume(music), -1);
}

TEST_F(Sound, OneShotsOfTheFindLoopReachTheMixer) {
    ASSERT_TRUE(manager->findSound);
    // Booting may have started sounds of its own, so only the difference counts.
    int before = sound->oneShotsStarted();
    manager->PlayOneShot(manager->findSound.Get(), MusicManager::SourceAudio::Sound);
    world.Step();
    EXPECT_EQ(sound->oneShotsStarted(), before + 1);
    // Channel -1 asks SDL_mixer how many channels are playing in total.
    EXPECT_GE(Mix_Playing(-1), 1);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0) << "every shipped clip has its sound file";
}

}  // namespace
