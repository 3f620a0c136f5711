/*
 * Plays named clips by tracking only a name and an elapsed time. Awake fills the name table from
 * the content fields, Play selects an entry and rewinds, and Update advances the time until the
 * clip wraps or stops. An empty playing name is the idle state.
 */
#include "engine/media/Animation.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/time/Time.h"

namespace engine {

LUMORA_DEFINE_TYPE(Animation, "engine.Animation") {
    t.Field("clip", &Animation::clip);
    t.Field("clips", &Animation::clips);
    t.Field("playAutomatically", &Animation::playAutomatically);
}

void Animation::Awake() {
    // The first clip with a given name wins; later duplicates are skipped, the default clip
    // included.
    for (const auto& c : clips)
        if (c && !GetClip(c->GetName())) named_.push_back({c->GetName(), c});
    if (clip && !GetClip(clip->GetName())) named_.push_back({clip->GetName(), clip});
}

void Animation::AddClip(AnimationClip* added, std::string name) {
    if (!added) return;
    // Unlike Awake, adding under a taken name replaces the clip.
    for (auto& n : named_)
        if (n.name == name) {
            n.clip = added;
            return;
        }
    named_.push_back({std::move(name), added});
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& n : named_)
        if (n.name == name) return n.clip.Get();
    return nullptr;
}

int Animation::GetClipCount() const { return static_cast<int>(named_.size()); }

bool Animation::Play(std::string_view name) {
    if (!GetClip(name)) return false;
    playing_ = std::string(name);
    time_ = 0;
    return true;
}

bool Animation::Play() { return clip ? Play(clip->GetName()) : false; }

void Animation::Stop() {
    playing_.clear();
    time_ = 0;
}

void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() { Stop(); }

void Animation::Update() {
    if (playing_.empty()) return;
    AnimationClip* c = GetClip(playing_);
    if (!c) {
        Stop();
        return;
    }
    time_ += Time::deltaTime();
    if (time_ + 1e-6f < c->length) return;
    // Wrapping keeps the overshoot: 2.3 s into a 2 s clip becomes 0.3. A zero-length loop stops
    // instead, as fmod by zero gives NaN.
    if (c->loop && c->length > 0) time_ = std::fmod(time_, c->length);
    else Stop();
}

}  // namespace engine
