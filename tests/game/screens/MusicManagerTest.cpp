/*
 * Tests the music manager through the audio sources it drives and the preferences it writes:
 * channels, switches, stored volumes, the effect pool, music control and which manager stays
 * alive. Rig builds the objects and owns the clips; a test then calls the manager, lets the
 * world's clock run and reads the sources. Awake runs inside Make, but the background music starts
 * in Start, so tests that need it running step the world once first. Both switches are stored
 * inverted, with 0 or no entry meaning on.
 */
#include "game/screens/MusicManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::testing::TestWorld;
using Channel = MusicManager::SourceAudio;

namespace {

// A manager set up the way the loading scene carries it: a looping music source, an interface
// sound source, an empty effect pool, and clips of known lengths.
struct Rig {
    // The timed tests count on these lengths: blip has ended after 1.0, and bg, which loops, wraps
    // at 4.0.
    std::unique_ptr<AudioClip> bg = std::make_unique<AudioClip>(4.0f);
    std::unique_ptr<AudioClip> other = std::make_unique<AudioClip>(3.0f);
    std::unique_ptr<AudioClip> blip = std::make_unique<AudioClip>(1.0f);
    std::unique_ptr<engine::AudioMixerGroup> group = std::make_unique<engine::AudioMixerGroup>();
    // These three point at components that belong to the world's objects; Rig itself owns only the
    // clips and the mixer group.
    MusicManager* manager = nullptr;
    AudioSource* music = nullptr;
    AudioSource* sound = nullptr;

    // Awake has run when this returns; Start waits for the first frame.
    MusicManager* Make(const std::string& name = "MusicManager") {
        GameObject* root = GameObject::Create(name);
        music = GameObject::Create("Music", root->transform())->AddComponent<AudioSource>();
        music->loop = true;
        music->playOnAwake = false;
        sound = GameObject::Create("Sound", root->transform())->AddComponent<AudioSource>();
        sound->playOnAwake = false;
        // Differs from the volume of 1 that a pool source has without a sound source, so a copied
        // volume can be recognised.
        sound->volume = 0.7f;
        // Awake runs in this call, before the sources and clips are assigned below, so only Start
        // and later calls can see them.
        manager = root->AddComponent<MusicManager>();
        manager->musicSource = music;
        manager->soundSource = sound;
        manager->soundMixer = group.get();
        manager->BGMusic = bg.get();
        return manager;
    }
};

class MusicManagerTest : public ::testing::Test {
protected:
    TestWorld world{0.1};
    Rig rig;
};

// Uses no fixture, because each case needs its own world and Rig. PlayOneShot and PlaySingle are
// checked in turn on the same manager.
TEST(MusicManagerChannels, ChannelAgainstSwitchesAndTheirStoredKeys) {
    struct Case {
        int channel;
        std::optional<int> soundTurnStored;  // nullopt: key never written
        std::optional<int> musicTurnStored;
        int musicOneShots, soundOneShots, poolSources;  // after PlayOneShot
        bool singleOnMusic, singleInPool;               // after PlaySingle
    };
    // Channel 0 follows musicTurn only, and channels 1 and 2 follow soundTurn only: the row 0, 1,
    // 0 has sounds off and still plays on the music source. A stored 7 counts as off like 1 does,
    // and the channels 3 and -1, which have no source, play nowhere even with both switches on.
    const Case cases[] = {
        {0, std::nullopt, std::nullopt, 1, 0, 0, true, false},
        {0, 1, 0, 1, 0, 0, true, false},
        {0, 0, 1, 0, 0, 0, false, false},
        {0, 0, 7, 0, 0, 0, false, false},
        {1, std::nullopt, std::nullopt, 0, 0, 1, false, true},
        {1, 0, 1, 0, 0, 1, false, true},
        {1, 1, 0, 0, 0, 0, false, false},
        {2, std::nullopt, std::nullopt, 0, 1, 0, false, true},
        {2, 0, 1, 0, 1, 0, false, true},
        {2, 1, 0, 0, 0, 0, false, false},
        {3, 0, 0, 0, 0, 0, false, false},
        {-1, 0, 0, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("channel " + std::to_string(c.channel) + " soundTurn " +
                     (c.soundTurnStored ? std::to_string(*c.soundTurnStored) : "unset") + " musicTurn " +
                     (c.musicTurnStored ? std::to_string(*c.musicTurnStored) : "unset"));
        TestWorld caseWorld{0.1};
        Rig r;
        // Written before the manager is made, so it finds the stored switches from its Awake on.
        // Cases without a value leave the key absent.
        if (c.soundTurnStored) PlayerPrefs::SetInt("soundTurn", *c.soundTurnStored);
        if (c.musicTurnStored) PlayerPrefs::SetInt("musicTurn", *c.musicTurnStored);
        MusicManager* m = r.Make();
        // An absent key counts as 0, and 0 means on.
        EXPECT_EQ(MusicManager::soundTurn(), c.soundTurnStored.value_or(0) == 0);
        EXPECT_EQ(MusicManager::musicTurn(), c.musicTurnStored.value_or(0) == 0);

        m->PlayOneShot(r.blip.get(), static_cast<Channel>(c.channel));
        EXPECT_EQ(r.music->oneShotCount(), c.musicOneShots);
        EXPECT_EQ(r.sound->oneShotCount(), c.soundOneShots);
        ASSERT_EQ(static_cast<int>(m->effectSource.size()), c.poolSources);
        if (c.poolSources) {
            EXPECT_EQ(m->effectSource[0]->oneShotCount(), 1);
        }

        // Clears what the one-shot left behind, so that a playing music source or a pool entry
        // found below can only come from PlaySingle.
        r.music->Stop();
        m->effectSource.clear();
        m->PlaySingle(r.other.get(), static_cast<Channel>(c.channel));
        EXPECT_EQ(r.music->clip.Get() == r.other.get() && r.music->isPlaying(), c.singleOnMusic);
        EXPECT_EQ(r.sound->clip.Get(), nullptr) << "PlaySingle never uses the sound source";
        // Channel 2 differs between the two calls: PlayOneShot uses the sound source, but
        // PlaySingle takes a source from the pool.
        EXPECT_EQ(m->effectSource.size(), c.singleInPool ? 1u : 0u);
        if (c.singleInPool) {
            EXPECT_EQ(m->effectSource[0]->clip.Get(), r.other.get());
            EXPECT_TRUE(m->effectSource[0]->isPlaying());
        }
    }
}

TEST_F(MusicManagerTest, SwitchesAreStoredInvertedAndSavedAtOnce) {
    // The getters and setters are static, so plain function pointers let both switches go through
    // the same checks.
    struct Case {
        const char* key;
        bool (*read)();
        void (*write)(bool);
    };
    const Case cases[] = {{"musicTurn", &MusicManager::musicTurn, &MusicManager::SetMusicTurn},
                          {"soundTurn", &MusicManager::soundTurn, &MusicManager::SetSoundTurn}};
    const auto file = world.dataFolder() / PlayerPrefs::kFileName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerPrefs::DeleteAll();
        // Removed in each round, so that finding the file after the write shows that this very
        // write saved it.
        std::filesystem::remove(file);
        EXPECT_TRUE(c.read()) << "unset reads as on";
        c.write(false);
        // The default of -1 tells an absent key from a stored 0 or 1. Off is stored as 1, and on
        // as 0 further down.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
        EXPECT_FALSE(c.read());
        EXPECT_TRUE(std::filesystem::exists(file)) << "a switch write saves the store";
        c.write(true);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0);
        EXPECT_TRUE(c.read());
    }
}

TEST_F(MusicManagerTest, BackgroundMusicStartsOnTheFirstFrameAndLoops) {
    rig.Make();
    EXPECT_FALSE(rig.music->isPlaying()) << "Start has not run yet";
    world.Step();
    EXPECT_EQ(rig.music->clip.Get(), rig.bg.get());
    EXPECT_TRUE(rig.manager->bgMusicIsPlay());
    world.RunFor(10);
    EXPECT_TRUE(rig.music->isPlaying()) << "past two lengths of the looping clip";
}

TEST_F(MusicManagerTest, MusicSwitchedOffAtStartStartsNothingUntilTurnedOn) {
    // Set before the first frame, so Start finds the music switched off and leaves the source
    // stopped but not muted. Turning it on later therefore has to start the clip, not just unmute
    // it.
    MusicManager::SetMusicTurn(false);
    rig.Make();
    world.Step();
    EXPECT_FALSE(rig.music->isPlaying());
    EXPECT_FALSE(rig.music->mute) << "the switches are not restored into the sources";
    rig.manager->TurnMusicVolune(true);
    EXPECT_TRUE(rig.music->isPlaying());
    EXPECT_EQ(rig.music->clip.Get(), rig.bg.get());
}

TEST_F(MusicManagerTest, OneShotPlaysWhileItsLengthHasNotPassedOverTheRunningMusic) {
    rig.Make();
    world.Step();
    rig.manager->PlayOneShot(rig.blip.get(), Channel::Sound);
    // blip lasts 1.0, so it is still heard at 0.8 and has ended at 0.8 + 0.4 = 1.2.
    world.RunFor(0.8);
    EXPECT_TRUE(rig.sound->isPlaying());
    world.RunFor(0.4);
    EXPECT_FALSE(rig.sound->isPlaying());

    // This one-shot shares the source with the looping music. Its count falls back to 0 while the
    // source's clip and playback stay as they were.
    rig.manager->PlayOneShot(rig.blip.get(), Channel::Music);
    EXPECT_EQ(rig.music->oneShotCount(), 1);
    world.RunFor(1.2);
    EXPECT_EQ(rig.music->oneShotCount(), 0);
    EXPECT_TRUE(rig.music->isPlaying()) << "the music goes on under and after the one-shot";
    EXPECT_EQ(rig.music->clip.Get(), rig.bg.get());
}

TEST_F(MusicManagerTest, EffectPoolGrowsForOverlappingSoundsAndReusesFreeSources) {
    MusicManager* m = rig.Make();
    // The requests are 0.1 apart and each sound lasts 1.0, so the earlier ones are still playing
    // and every request needs a source of its own.
    for (int i = 0; i < 3; ++i) {
        m->PlayOneShot(rig.blip.get(), Channel::Effect);
        world.Step();
    }
    ASSERT_EQ(m->effectSource.size(), 3u);
    for (const auto& source : m->effectSource) {
        EXPECT_EQ(source->gameObject(), m->gameObject()) << "pool sources sit on the manager's object";
        EXPECT_EQ(source->outputAudioMixerGroup.Get(), rig.group.get());
    }
    // By now all three sounds have ended. The next request takes the first free entry in list
    // order, which is entry 0, and the pool stays at three.
    world.RunFor(1.2);
    AudioSource* first = m->effectSource[0].Get();
    m->PlayOneShot(rig.blip.get(), Channel::Effect);
    EXPECT_EQ(m->effectSource.size(), 3u);
    EXPECT_TRUE(first->isPlaying());
}

TEST_F(MusicManagerTest, NewPoolSourceTakesTheSoundVolumeOfItsMoment) {
    MusicManager* m = rig.Make();
    AudioSource* made = m->GetSourceCanUse();
    EXPECT_FLOAT_EQ(made->volume, 0.7f);
    rig.sound->volume = 0.2f;
    EXPECT_FLOAT_EQ(made->volume, 0.7f);
    // Keeps the first source busy. Otherwise the next call would hand it out again with its old
    // 0.7 instead of making a new one at 0.2.
    made->PlayOneShot(rig.blip.get());
    EXPECT_FLOAT_EQ(m->GetSourceCanUse()->volume, 0.2f);
}

TEST_F(MusicManagerTest, PoolSkipsListedSourcesThatCannotSound) {
    MusicManager* m = rig.Make();
    GameObject* spare = GameObject::Create("Spare", m->transform());
    auto* gone = spare->AddComponent<AudioSource>();
    auto* off = spare->AddComponent<AudioSource>();
    off->SetEnabled(false);
    auto* ready = spare->AddComponent<AudioSource>();
    // The list holds an entry that is null, one about to be destroyed, one that is disabled and
    // one that is usable; the search must pass the first three.
    m->effectSource = {nullptr, gone, off, ready};
    // Destroyed after it was listed, so the pool is left with an entry whose object no longer
    // exists.
    engine::Object::DestroyImmediate(gone);
    EXPECT_EQ(m->GetSourceCanUse(), ready);
}

TEST_F(MusicManagerTest, SoundsOffDropsNewRequestsAndLetsPlayingOnesFinish) {
    MusicManager* m = rig.Make();
    m->PlayOneShot(rig.blip.get(), Channel::Sound);
    m->PlayOneShot(rig.blip.get(), Channel::Effect);
    // Changes only the stored switch. It does not mute anything, which is why the sounds already
    // playing go on to their end.
    MusicManager::SetSoundTurn(false);
    m->PlayOneShot(rig.blip.get(), Channel::Sound);
    m->PlayOneShot(rig.blip.get(), Channel::Effect);
    EXPECT_EQ(rig.sound->oneShotCount(), 1);
    ASSERT_EQ(m->effectSource.size(), 1u);
    EXPECT_EQ(m->effectSource[0]->oneShotCount(), 1);
    world.RunFor(0.5);
    EXPECT_TRUE(rig.sound->isPlaying());
    MusicManager::SetSoundTurn(true);
    // 0.5 + 0.7 = 1.2 is past the length of 1.0. A dropped sound replayed at 0.5, when the switch
    // came back on, would last until 1.5 and still be playing here.
    world.RunFor(0.7);
    EXPECT_FALSE(rig.sound->isPlaying()) << "a dropped request is not replayed";
    EXPECT_FALSE(m->effectSource[0]->isPlaying());
}

TEST_F(MusicManagerTest, TurnMusicVoluneMutesAndUnmutesWithoutRestarting) {
    MusicManager* m = rig.Make();
    world.Step();
    world.RunFor(1.0);
    m->TurnMusicVolune(false);
    EXPECT_EQ(PlayerPrefs::GetInt("musicTurn", -1), 1);
    EXPECT_TRUE(rig.music->mute);
    EXPECT_TRUE(rig.music->isPlaying()) << "muted music keeps running";
    world.RunFor(1.0);
    // Read after a second of muted playback, so the equal time below shows that unmuting neither
    // rewinds nor skips.
    const float reached = rig.music->time();
    m->TurnMusicVolune(true);
    EXPECT_FALSE(rig.music->mute);
    EXPECT_FLOAT_EQ(rig.music->time(), reached) << "heard from the point it has reached";

    m->StopMusic();
    // A different clip is put into the stopped source to show that turning the music on chooses
    // BGMusic again, not whatever clip is there.
    rig.music->clip = rig.other.get();
    m->TurnMusicVolune(true);
    EXPECT_EQ(rig.music->clip.Get(), rig.bg.get()) << "a stopped source starts the background music";
    EXPECT_TRUE(rig.music->isPlaying());
}

TEST_F(MusicManagerTest, TurnSoundVoluneMutesThePoolOnly) {
    MusicManager* m = rig.Make();
    // Asking for a source also puts it into the pool, which is what the mute acts on. The separate
    // sound source stays unmuted; new requests for it are held back by the stored switch instead.
    AudioSource* pooled = m->GetSourceCanUse();
    m->TurnSoundVolune(false);
    EXPECT_EQ(PlayerPrefs::GetInt("soundTurn", -1), 1);
    EXPECT_TRUE(pooled->mute);
    EXPECT_FALSE(rig.sound->mute);
    m->TurnSoundVolune(true);
    EXPECT_FALSE(pooled->mute);
}

TEST_F(MusicManagerTest, PauseResumeAndStop) {
    MusicManager* m = rig.Make();
    world.Step();
    world.RunFor(1.0);
    m->PauseBGMusic();
    EXPECT_FALSE(m->IsMusicPlaying());
    // The position is noted while paused and compared after a further second, so the music must
    // resume where it stopped.
    const float at = rig.music->time();
    world.RunFor(1.0);
    m->UnPauseMusic();
    EXPECT_TRUE(m->IsMusicPlaying());
    EXPECT_FLOAT_EQ(rig.music->time(), at);
    m->StopMusic();
    EXPECT_FALSE(m->IsMusicPlaying());
}

TEST_F(MusicManagerTest, PlayMusicStartsAfterTheDelayAndWritesTheVolumesBack) {
    MusicManager* m = rig.Make();
    world.Step();
    // The clip and _currentMusic change at once, but playback starts only after the delay. The
    // call also stores the three volumes as they read now, here their defaults of 0, 1 and 1.
    m->PlayMusic(rig.other.get());
    EXPECT_EQ(m->_currentMusic.Get(), rig.other.get());
    EXPECT_EQ(rig.music->clip.Get(), rig.other.get());
    EXPECT_FALSE(m->bgMusicIsPlay());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(MusicManager::MASTER_KEY, -1), 0.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(MusicManager::MUSIC_KEY, -1), 1.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(MusicManager::SOUND_KEY, -1), 1.0f);
    // The delay ends somewhere between 0.3 and 0.8: the position is still 0 at the first check and
    // has moved at the second.
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(rig.music->time(), 0.0f) << "still waiting out delayTime";
    world.RunFor(0.5);
    EXPECT_GT(rig.music->time(), 0.0f);

    // The keys are deleted so that they would reappear if asking for the current clip did the work
    // of a change again.
    PlayerPrefs::DeleteAll();
    m->PlayMusic(rig.other.get());
    EXPECT_FALSE(PlayerPrefs::HasKey(MusicManager::MASTER_KEY)) << "the current clip changes nothing";
    EXPECT_GT(rig.music->time(), 0.0f);
    m->PlayMusic(nullptr);
    EXPECT_EQ(m->_currentMusic.Get(), rig.other.get());
}

TEST_F(MusicManagerTest, MusicStartedWhileSwitchedOffRunsMuted) {
    MusicManager* m = rig.Make();
    // PlayMusic still starts the clip while the switch is off, only muted, whereas Start plays
    // nothing. Turning the music on then just unmutes it and keeps this clip instead of going back
    // to BGMusic.
    MusicManager::SetMusicTurn(false);
    m->PlayMusic(rig.other.get());
    world.RunFor(1.0);
    EXPECT_TRUE(rig.music->isPlaying());
    EXPECT_TRUE(rig.music->mute);
    m->TurnMusicVolune(true);
    EXPECT_FALSE(rig.music->mute);
    EXPECT_EQ(rig.music->clip.Get(), rig.other.get());
}

TEST_F(MusicManagerTest, RandomizeMusicPicksFromTheListWithoutTouchingVolumes) {
    MusicManager* m = rig.Make();
    // An empty list and a list holding only a null clip both leave the current music unset.
    m->RandomizeMusic({});
    m->RandomizeMusic({nullptr});
    EXPECT_EQ(m->_currentMusic.Get(), nullptr);
    // With one clip in the list the random pick has a known result.
    m->RandomizeMusic({rig.other.get()});
    EXPECT_EQ(m->_currentMusic.Get(), rig.other.get());
    EXPECT_EQ(rig.music->clip.Get(), rig.other.get());
    // PlayMusic would have written this key; the random pick starts its clip without storing any
    // volume.
    EXPECT_FALSE(PlayerPrefs::HasKey(MusicManager::MUSIC_KEY));
    m->RandomizeSfx({});
    m->RandomizeSfx({rig.blip.get()});
    EXPECT_TRUE(m->effectSource.empty()) << "RandomizeSfx plays nothing";
}

TEST_F(MusicManagerTest, VolumesReadTheirDefaultsAndStoreWithoutSaving) {
    MusicManager* m = rig.Make();
    EXPECT_FLOAT_EQ(m->MasterVolume(), 0.0f);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(m->SoundVolume(), 1.0f);
    // The setters change the stored value only. Unlike the switches they do not save the store, so
    // no file appears, and the sources keep their own volume.
    m->SetMasterVolume(-10);
    m->SetMusicVolume(0.5f);
    m->SetSoundVolume(0.25f);
    EXPECT_FLOAT_EQ(m->MasterVolume(), -10.0f);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(m->SoundVolume(), 0.25f);
    EXPECT_FALSE(std::filesystem::exists(world.dataFolder() / PlayerPrefs::kFileName));
    EXPECT_FLOAT_EQ(rig.music->volume, 1.0f) << "stored only, never applied";
}

TEST_F(MusicManagerTest, FirstManagerPersistsAndLaterOnesDestroyThemselves) {
    MusicManager* first = rig.Make();
    Rig sameLoad;
    // The first manager already holds the instance, so this one is a copy from its Awake on. It
    // stays usable until the frame ends, which lets the test give it another source.
    MusicManager* early = sameLoad.Make("EarlyCopy");
    // References to the objects show afterwards that they were destroyed, which a raw pointer
    // could not.
    engine::Ref<GameObject> earlyObject = early->gameObject();
    // Kept outside the copy, so that it shows after the frame whether the copy started music.
    auto* outside = GameObject::Create("Outside")->AddComponent<AudioSource>();
    early->musicSource = outside;
    EXPECT_EQ(MusicManager::Instance(), first);
    ASSERT_NE(first->gameObject()->scene(), nullptr);
    EXPECT_TRUE(first->gameObject()->scene()->isPersistent());
    world.Step();
    EXPECT_FALSE(earlyObject) << "a copy in the same load is gone after the frame";
    EXPECT_FALSE(outside->isPlaying()) << "the copy took no further part";
    EXPECT_TRUE(rig.music->isPlaying());
    world.RunFor(1.0);
    const float reached = rig.music->time();

    Rig later;
    engine::Ref<GameObject> laterObject = later.Make("LaterCopy")->gameObject();
    world.Step();
    EXPECT_FALSE(laterObject);
    EXPECT_EQ(MusicManager::Instance(), first);
    EXPECT_TRUE(rig.music->isPlaying());
    // Only about 1.2 of the 4.0 long clip has been played, so it has not looped yet, and a time
    // above the earlier one rules out a restart.
    EXPECT_GT(rig.music->time(), reached) << "the background music was not restarted";
}

TEST_F(MusicManagerTest, ANewManagerTakesOverOnceTheLiveOneIsGone) {
    EXPECT_EQ(MusicManager::Instance(), nullptr);
    MusicManager* first = rig.Make();
    // Destroyed at once, without a frame in between, and the instance must read null straight
    // away. The next manager's Awake then finds no live one and stays instead of destroying
    // itself.
    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(MusicManager::Instance(), nullptr);
    Rig next;
    MusicManager* second = next.Make();
    EXPECT_EQ(MusicManager::Instance(), second);
    EXPECT_TRUE(second->gameObject()->activeSelf());
}

TEST_F(MusicManagerTest, MissingSourcesAndClipsAreIgnored) {
    // A manager with no sources, mixer group or clips assigned; every call below has to cope with
    // that.
    MusicManager* m = GameObject::Create("Bare")->AddComponent<MusicManager>();
    world.Step();
    // Goes through the three channels with a null clip and with a real one. The effect channel can
    // still play, since the pool makes its own sources.
    for (int c = 0; c < 3; ++c) {
        m->PlayOneShot(nullptr, static_cast<Channel>(c));
        m->PlayOneShot(rig.blip.get(), static_cast<Channel>(c));
        m->PlaySingle(rig.blip.get(), static_cast<Channel>(c));
    }
    m->TurnMusicVolune(true);
    m->PauseMusic();
    m->ResumeBGMusic();
    m->StopMusic();
    m->PlayMusic(rig.other.get());
    EXPECT_FALSE(m->IsMusicPlaying());
    // This compares the playing clip with BGMusic, and with both absent they count as equal, so it
    // reads true although nothing plays.
    EXPECT_TRUE(m->bgMusicIsPlay()) << "no music clip and no BGMusic";
    ASSERT_FALSE(m->effectSource.empty()) << "the pool works without a sound source";
    // With no sound source to copy a volume from, new pool sources are at 1.
    for (const auto& source : m->effectSource) EXPECT_FLOAT_EQ(source->volume, 1.0f);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
