#pragma once
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioMixer.h"
#include "engine/media/AudioMixerGroup.h"
#include "engine/media/AudioSource.h"

// The game's one audio component: background music, interface sounds and a pool of effect
// sources that grows on demand, plus the music and sound switches kept in the preferences.
// The first manager of the run persists across scene loads; every later one removes itself.
class MusicManager : public engine::MonoBehaviour {
    LUMORA_OBJECT(MusicManager, engine::MonoBehaviour)
public:
    // The channel of a play request; any other value plays nothing.
    enum class SourceAudio : int { Music = 0, Effect = 1, Sound = 2 };

    static constexpr const char* MASTER_KEY = "MASTER_KEY";
    static constexpr const char* MUSIC_KEY = "MUSIC_KEY";
    static constexpr const char* SOUND_KEY = "SOUND_KEY";
    static constexpr float MIN_VALUE = -80;
    static constexpr float MAX_VALUE = 0;

    engine::Ref<engine::AudioMixer> mixer;
    // Output of every effect source the pool creates.
    engine::Ref<engine::AudioMixerGroup> soundMixer;
    std::vector<engine::Ref<engine::AudioSource>> effectSource;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> soundSource;
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;
    float delayTime = 0.5f;
    engine::Ref<engine::AudioClip> BGMusic;
    engine::Ref<engine::AudioClip> winSound;
    engine::Ref<engine::AudioClip> findSound;
    engine::Ref<engine::AudioClip> finalStepSound;
    // The clip last started by PlayMusic or RandomizeMusic.
    engine::Ref<engine::AudioClip> _currentMusic;

    // The live manager of the run; null before the first one wakes and after it is gone, so
    // callers skip the sound then.
    [[nodiscard]] static MusicManager* Instance() noexcept { return instance_.Get(); }

    // Stored inverted under "musicTurn" / "soundTurn" (0 = on); writing saves the store at once.
    [[nodiscard]] static bool musicTurn();
    static void SetMusicTurn(bool on);
    [[nodiscard]] static bool soundTurn();
    static void SetSoundTurn(bool on);

    // Stored only; nothing applies them to a source or the mixer.
    [[nodiscard]] float MasterVolume() const;
    [[nodiscard]] float MusicVolume() const;
    [[nodiscard]] float SoundVolume() const;
    void SetMasterVolume(float value);
    void SetMusicVolume(float value);
    void SetSoundVolume(float value);

    // Plays the clip once over whatever the channel's source is playing.
    void PlayOneShot(engine::AudioClip* clip, SourceAudio channel);
    // Makes the clip the channel's source clip and starts it from the beginning.
    void PlaySingle(engine::AudioClip* clip, SourceAudio channel);
    // The first listed effect source that is free, or a new one appended to the pool.
    engine::AudioSource* GetSourceCanUse();

    void TurnMusicVolune(bool on);
    void TurnSoundVolune(bool on);

    void PlayBGMusic();
    void PauseBGMusic();
    void PauseMusic();
    void ResumeBGMusic();
    void UnPauseMusic();
    void StopMusic();
    [[nodiscard]] bool IsMusicPlaying() const;
    // Whether the music source's clip is BGMusic (also when both are none).
    [[nodiscard]] bool bgMusicIsPlay() const;

    // Starts a new music clip after delayTime; the clip already current is left alone.
    void PlayMusic(engine::AudioClip* clip);
    void RandomizeMusic(const std::vector<engine::Ref<engine::AudioClip>>& clips);
    // Draws a clip index and a pitch; plays nothing.
    void RandomizeSfx(const std::vector<engine::Ref<engine::AudioClip>>& clips);

    void Awake() override;
    void Start() override;

private:
    void StartMusic(engine::AudioClip* clip);

    static inline engine::Ref<MusicManager> instance_;
};
