/*
 * Models playback as timers: one state and clock for the source's own clip, plus a list of
 * remaining seconds for one-shots. The play calls set these up and Update runs them down, while a
 * single pause flag freezes them all. Sound itself leaves only through the optional sink, which is
 * told of one-shots.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/media/AudioOutput.h"
#include "engine/time/Time.h"

namespace engine {

LUMORA_DEFINE_TYPE(AudioSource, "engine.AudioSource") {
    t.Field("clip", &AudioSource::clip);
    t.Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
    t.Field("loop", &AudioSource::loop);
    t.Field("mute", &AudioSource::mute);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
}

void AudioSource::Play() {
    time_ = 0;
    delay_ = 0;
    paused_ = false;
    // Without a clip this ends up stopped. One-shots already running are kept, and resume if they
    // were paused.
    state_ = clip ? State::Playing : State::Stopped;
}

void AudioSource::PlayDelayed(float seconds) {
    time_ = 0;
    paused_ = false;
    if (!clip) {
        state_ = State::Stopped;
        return;
    }
    delay_ = std::max(0.0f, seconds);
    state_ = delay_ > 0 ? State::Delayed : State::Playing;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    oneShots_.push_back(oneShot->length);
    // The timing entry above is made even with no world or sink, so isPlaying answers the same in
    // headless runs.
    if (Runtime* world = Runtime::TryCurrent())
        if (AudioOutput::Sink* sink = world->Module<AudioOutput>().sink()) sink->OneShot(*this, *oneShot, volumeScale);
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    // An idle source ignores the call, so a pause cannot linger and hold back a later one-shot.
    if (state_ != State::Stopped || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const noexcept {
    if (paused_) return false;
    return state_ != State::Stopped || !oneShots_.empty();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (paused_) return;
    // The absolute value makes a negative pitch advance time forwards; zero freezes the clip and
    // the one-shots.
    float dt = Time::unscaledDeltaTime() * std::fabs(pitch);
    for (float& left : oneShots_) left -= dt;
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](float left) { return left <= 1e-6f; }),
                    oneShots_.end());
    if (state_ == State::Delayed) {
        // The delay counts plain seconds, unaffected by pitch.
        delay_ -= Time::unscaledDeltaTime();
        if (delay_ > 1e-6f) return;
        state_ = State::Playing;
        // Time left over after the delay goes to the clip: a 0.1 s delay met by a 0.25 s frame
        // leaves 0.15 s, or 0.3 s of clip at pitch 2.
        dt = -delay_ * std::fabs(pitch);
        delay_ = 0;
    }
    if (state_ != State::Playing) return;
    const AudioClip* c = clip.Get();
    if (!c) {
        state_ = State::Stopped;
        return;
    }
    time_ += dt;
    if (time_ + 1e-6f < c->length) return;
    if (loop && c->length > 0) {
        time_ = std::fmod(time_, c->length);
    } else {
        state_ = State::Stopped;
        time_ = 0;
    }
}

}  // namespace engine
