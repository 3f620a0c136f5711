/*
 * Plays music on one dedicated source and effects on a pool that grows when every usable source is
 * busy. Play requests check the stored music or sound switch first, so a switched-off channel
 * starts nothing, except that StartMusic lets a new track run muted. Awake settles which manager
 * is the live one, and Start then begins the background music. The Turn methods store the switch
 * and also mute or unmute sources that already exist.
 */
#include "game/screens/MusicManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::PlayerPrefs;

LUMORA_DEFINE_TYPE(MusicManager, "MusicManager") {
    t.Field("mixer", &MusicManager::mixer);
    t.Field("soundMixer", &MusicManager::soundMixer);
    t.Field("effectSource", &MusicManager::effectSource);
    t.Field("musicSource", &MusicManager::musicSource);
    t.Field("soundSource", &MusicManager::soundSource);
    t.Field("lowPitchRange", &MusicManager::lowPitchRange);
    t.Field("highPitchRange", &MusicManager::highPitchRange);
    t.Field("delayTime", &MusicManager::delayTime);
    t.Field("BGMusic", &MusicManager::BGMusic);
    t.Field("winSound", &MusicManager::winSound);
    t.Field("findSound", &MusicManager::findSound);
    t.Field("finalStepSound", &MusicManager::finalStepSound);
}

namespace {
constexpr const char* kMusicTurnKey = "musicTurn";
constexpr const char* kSoundTurnKey = "soundTurn";
}  // namespace

// A key that was never written reads as 0, so both music and sound are on for a new player.
bool MusicManager::musicTurn() { return PlayerPrefs::GetInt(kMusicTurnKey, 0) == 0; }

void MusicManager::SetMusicTurn(bool on) {
    PlayerPrefs::SetInt(kMusicTurnKey, on ? 0 : 1);
    PlayerPrefs::Save();
}

bool MusicManager::soundTurn() { return PlayerPrefs::GetInt(kSoundTurnKey, 0) == 0; }

void MusicManager::SetSoundTurn(bool on) {
    PlayerPrefs::SetInt(kSoundTurnKey, on ? 0 : 1);
    PlayerPrefs::Save();
}

float MusicManager::MasterVolume() const { return PlayerPrefs::GetFloat(MASTER_KEY, 0.0f); }
float MusicManager::MusicVolume() const { return PlayerPrefs::GetFloat(MUSIC_KEY, 1.0f); }
float MusicManager::SoundVolume() const { return PlayerPrefs::GetFloat(SOUND_KEY, 1.0f); }
// These three setters leave out the explicit Save that the two switches make.
void MusicManager::SetMasterVolume(float value) { PlayerPrefs::SetFloat(MASTER_KEY, value); }
void MusicManager::SetMusicVolume(float value) { PlayerPrefs::SetFloat(MUSIC_KEY, value); }
void MusicManager::SetSoundVolume(float value) { PlayerPrefs::SetFloat(SOUND_KEY, value); }

// The first manager to wake claims instance_ and outlives scene loads. A later one returns before
// touching either, so the running music and its sources stay in charge.
void MusicManager::Awake() {
    MusicManager* live = instance_.Get();
    if (live && live != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
}

void MusicManager::Start() {
    // A duplicate is only waiting for the end of the frame to be removed.
    if (Instance() != this) return;
    PlaySingle(BGMusic.Get(), SourceAudio::Music);
}

// The Sound channel uses its own source here, as one-shots can overlap on a single source. Effect
// takes a free source from the pool, and the switch is tested before asking for one so that a
// silent request never adds a source.
void MusicManager::PlayOneShot(AudioClip* clip, SourceAudio channel) {
    if (!clip) return;
    switch (channel) {
        case SourceAudio::Sound:
            if (soundTurn() && soundSource) soundSource->PlayOneShot(clip);
            return;
        case SourceAudio::Effect:
            if (!soundTurn()) return;
            if (AudioSource* source = GetSourceCanUse()) source->PlayOneShot(clip);
            return;
        case SourceAudio::Music:
            if (musicTurn() && musicSource) musicSource->PlayOneShot(clip);
            return;
    }
}

// Sound shares the pool with Effect here, unlike in PlayOneShot: this method replaces the source's
// clip, which would cut off whatever a shared source was playing.
void MusicManager::PlaySingle(AudioClip* clip, SourceAudio channel) {
    if (!clip) return;
    switch (channel) {
        case SourceAudio::Effect:
        case SourceAudio::Sound:
            if (!soundTurn()) return;
            if (AudioSource* source = GetSourceCanUse()) {
                source->clip = clip;
                source->Play();
            }
            return;
        case SourceAudio::Music:
            if (!musicTurn() || !musicSource) return;
            musicSource->clip = clip;
            musicSource->Play();
            return;
    }
}

// Hands out a source without reserving it; it counts as busy only once the caller plays something
// on it. If four sources are listed and all are playing, a fifth is added to this object and kept
// for reuse, so the pool never shrinks here.
AudioSource* MusicManager::GetSourceCanUse() {
    // Entries the editor left empty, or whose source has since gone, or that were switched off
    // in the editor can never sound, so they are passed over rather than handed out.
    for (const auto& source : effectSource)
        if (source && source->enabled() && !source->isPlaying()) return source.Get();
    engine::GameObject* owner = gameObject();
    if (!owner) return nullptr;
    // A new source gets the mixer group and the interface source's current volume, or 1 without
    // one. It needs no mute, because both callers have already found sound switched on.
    auto* added = owner->AddComponent<AudioSource>();
    added->playOnAwake = false;
    added->outputAudioMixerGroup = soundMixer;
    added->volume = soundSource ? soundSource->volume : 1.0f;
    effectSource.emplace_back(added);
    return added;
}

// Stores the switch before anything else, since PlaySingle reads it and would refuse to start
// while it still said off. Switching off only mutes, so a running track keeps its place; switching
// on starts the background music if the source is not playing.
void MusicManager::TurnMusicVolune(bool on) {
    SetMusicTurn(on);
    if (!musicSource) return;
    musicSource->mute = !on;
    if (on && !musicSource->isPlaying()) PlaySingle(BGMusic.Get(), SourceAudio::Music);
}

void MusicManager::TurnSoundVolune(bool on) {
    SetSoundTurn(on);
    for (const auto& source : effectSource)
        if (source) source->mute = !on;
}

void MusicManager::PlayBGMusic() { PlaySingle(BGMusic.Get(), SourceAudio::Music); }

void MusicManager::PauseBGMusic() {
    if (musicSource) musicSource->Pause();
}

void MusicManager::PauseMusic() { PauseBGMusic(); }

void MusicManager::ResumeBGMusic() {
    if (musicSource) musicSource->UnPause();
}

void MusicManager::UnPauseMusic() { ResumeBGMusic(); }

void MusicManager::StopMusic() {
    if (musicSource) musicSource->Stop();
}

bool MusicManager::IsMusicPlaying() const { return musicSource && musicSource->isPlaying(); }

// Compares clips only, so it can be true while the source is paused or stopped.
bool MusicManager::bgMusicIsPlay() const {
    const AudioClip* playing = musicSource ? musicSource->clip.Get() : nullptr;
    return playing == BGMusic.Get();
}

void MusicManager::PlayMusic(AudioClip* clip) {
    if (!clip || clip == _currentMusic.Get()) return;
    // Writing the values back stores the defaults for keys never written.
    SetMasterVolume(MasterVolume());
    SetMusicVolume(MusicVolume());
    SetSoundVolume(SoundVolume());
    StartMusic(clip);
}

// The drawn index is used directly, so for three clips it has to be 0, 1 or 2. Drawing an empty
// entry or the current clip changes nothing; there is no second draw.
void MusicManager::RandomizeMusic(const std::vector<engine::Ref<AudioClip>>& clips) {
    if (clips.empty()) return;
    AudioClip* picked = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))].Get();
    if (!picked || picked == _currentMusic.Get()) return;
    StartMusic(picked);
}

void MusicManager::RandomizeSfx(const std::vector<engine::Ref<AudioClip>>& clips) {
    [[maybe_unused]] int index = engine::Random::Range(0, static_cast<int>(clips.size()));
    [[maybe_unused]] float pitch = engine::Random::Range(lowPitchRange, highPitchRange);
}

// Records the clip before checking for a source, so it becomes the current one even when nothing
// can play it. The old track stops at once and the new one follows after delayTime, a gap of half
// a second by default.
void MusicManager::StartMusic(AudioClip* clip) {
    _currentMusic = clip;
    if (!musicSource) return;
    musicSource->Stop();
    musicSource->clip = clip;
    // With music switched off the new clip runs silently, as switched-off music does, so the
    // player never hears music they turned off; switching on later unmutes it.
    if (!musicTurn()) musicSource->mute = true;
    musicSource->PlayDelayed(delayTime);
}
