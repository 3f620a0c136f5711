/*
 * Keeps time for named animations on numbered tracks and hands over from one to the next.
 * SetAnimation and AddAnimation look the name up in the skeleton data and build an entry. Update
 * adds scaled frame time to each track's current entry, and Advance swaps in queued ones when
 * their start time comes. Entries are shared with the caller, so both sides see the same
 * trackTime.
 */
#include "engine/media/SkeletonAnimation.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {

LUMORA_DEFINE_TYPE(SkeletonAnimation, "engine.SkeletonAnimation") {
    t.Field("skeletonDataAsset", &SkeletonAnimation::skeletonDataAsset);
    t.Field("startingAnimation", &SkeletonAnimation::startingAnimation);
    t.Field("startingLoop", &SkeletonAnimation::startingLoop);
    t.Field("timeScale", &SkeletonAnimation::timeScale);
}

// The starting animation is tried once: a name the skeleton lacks logs an error and is not tried
// again on the next frame.
void SkeletonAnimation::EnsureStarted() {
    if (started_) return;
    started_ = true;
    if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

// Accepts 0 to 64 and creates missing tracks up to the index. The pointer goes into tracks_, so a
// later call that grows the vector leaves it dangling.
SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int index) {
    if (index < 0 || index > 64) {
        Log::Error("SkeletonAnimation: track " + std::to_string(index) + " is out of range", this);
        return nullptr;
    }
    if (static_cast<size_t>(index) >= tracks_.size()) tracks_.resize(static_cast<size_t>(index) + 1);
    return &tracks_[static_cast<size_t>(index)];
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimation::MakeEntry(std::string_view name, bool loop) {
    const SkeletonDataAsset* data = skeletonDataAsset.Get();
    const auto* info = data ? data->FindAnimation(name) : nullptr;
    if (!info) {
        Log::Error("SkeletonAnimation: animation not found: " + std::string(name), this);
        return nullptr;
    }
    auto e = std::make_shared<SkeletonTrackEntry>();
    e->animationName = info->name;
    e->duration = info->duration;
    e->loop = loop;
    return e;
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    // Set even when the name turns out to be unknown, so the starting animation cannot later
    // replace what the game asked for.
    started_ = true;
    Track* t = TrackAt(track);
    auto e = t ? MakeEntry(name, loop) : nullptr;
    if (!e) return nullptr;
    t->current = e;
    t->queue.clear();
    return e;
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop,
                                                                    float delay) {
    EnsureStarted();
    Track* t = TrackAt(track);
    auto e = t ? MakeEntry(name, loop) : nullptr;
    if (!e) return nullptr;
    if (!t->current) {
        t->current = e;
        // On an empty track the delay becomes negative time: 0.5 starts the entry at -0.5, and its
        // clock reaches 0 after half a scaled second.
        e->trackTime = -std::max(0.0f, delay);
        return e;
    }
    const SkeletonTrackEntry& last = t->queue.empty() ? *t->current : *t->queue.back().entry;
    float startAt = delay;
    if (delay <= 0) {
        float end = last.duration;
        // A looping entry's trackTime never wraps, so the next loop end is rounded up: duration 2
        // at time 5 gives ceil(2.5) = 3 loops, an end of 6. An entry still in the queue has not
        // begun, so its end is one duration.
        if (last.loop && last.duration > 0 && t->queue.empty())
            end = last.duration * std::max(1.0f, std::ceil(last.trackTime / last.duration));
        startAt = std::max(0.0f, end + delay);
    }
    t->queue.push_back({e, startAt});
    return e;
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimation::GetCurrent(int track) {
    EnsureStarted();
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current;
}

void SkeletonAnimation::ClearTracks() {
    started_ = true;
    tracks_.clear();
}

void SkeletonAnimation::Advance(Track& track, float dt) {
    if (!track.current) return;
    track.current->trackTime += dt;
    // Several queued entries may start within one frame; the time left over carries on.
    while (!track.queue.empty() && track.current->trackTime + 1e-6f >= track.queue.front().startAt) {
        // With startAt 1 and trackTime 1.25, the next entry begins at 0.25. The tolerance in the
        // loop test can make this slightly negative, hence the clamp below.
        float over = track.current->trackTime - track.queue.front().startAt;
        track.current = track.queue.front().entry;
        track.queue.pop_front();
        track.current->trackTime = std::max(0.0f, over);
    }
}

void SkeletonAnimation::Update() {
    EnsureStarted();
    float dt = Time::deltaTime() * timeScale;
    for (auto& t : tracks_) Advance(t, dt);
}

}  // namespace engine
