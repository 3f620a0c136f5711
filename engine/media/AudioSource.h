#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioMixerGroup.h"

namespace engine {

// A sound player with the state and timing the game reads; headless runs produce no sound.
// Playback runs on unscaled time (the time scale does not slow sound), faster or slower by the
// pitch. A source is playing while its clip plays (or waits out a delayed start) or while any
// one-shot's clip length has not yet passed.
class AudioSource final : public Component {
    LUMORA_OBJECT(AudioSource, Component)
public:
    Ref<AudioClip> clip;
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float volume = 1;
    float pitch = 1;

    void Play();
    void PlayDelayed(float seconds);
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    [[nodiscard]] bool isPlaying() const noexcept;
    // The source's own clip is sounding (not waiting, paused or only playing one-shots).
    [[nodiscard]] bool isClipPlaying() const noexcept { return state_ == State::Playing && !paused_; }
    // Seconds into the clip.
    [[nodiscard]] float time() const noexcept { return time_; }
    [[nodiscard]] int oneShotCount() const noexcept { return static_cast<int>(oneShots_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Delayed, Playing };
    State state_ = State::Stopped;
    bool paused_ = false;
    float time_ = 0;
    float delay_ = 0;
    std::vector<float> oneShots_;  // remaining seconds of each
};

}  // namespace engine
