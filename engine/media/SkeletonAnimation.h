#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/SkeletonDataAsset.h"

namespace engine {

// One animation set or queued on a track.
struct SkeletonTrackEntry {
    std::string animationName;
    float duration = 0;
    bool loop = false;
    // Seconds into this entry since it became current.
    float trackTime = 0;
    // A non-looping entry has completed once its duration has passed; a looping one after each
    // loop.
    [[nodiscard]] bool IsComplete() const noexcept { return trackTime + 1e-6f >= duration; }
};

// Skeletal animation state without drawing: tracks that play an animation and queue more, on
// game time scaled by `timeScale`. The starting animation from content is on track 0 from the
// first question asked, also while the object is still inactive.
class SkeletonAnimation final : public Component {
    LUMORA_OBJECT(SkeletonAnimation, Component)
public:
    Ref<SkeletonDataAsset> skeletonDataAsset;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;

    // Replaces the track's animation and drops its queue; null (with an error) for a name the
    // skeleton does not know.
    std::shared_ptr<SkeletonTrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Plays after the last animation of the track: `delay` seconds after that one started, or
    // for a delay of 0 or less, when it ends (a looping one: at its next loop end) plus `delay`.
    std::shared_ptr<SkeletonTrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
    [[nodiscard]] std::shared_ptr<SkeletonTrackEntry> GetCurrent(int track);
    void ClearTracks();

    void Update() override;

private:
    struct Queued {
        std::shared_ptr<SkeletonTrackEntry> entry;
        float startAt;  // trackTime of the entry before it at which this one starts
    };
    struct Track {
        std::shared_ptr<SkeletonTrackEntry> current;
        std::deque<Queued> queue;
    };
    void EnsureStarted();
    Track* TrackAt(int index);
    std::shared_ptr<SkeletonTrackEntry> MakeEntry(std::string_view name, bool loop);
    void Advance(Track& track, float dt);

    std::vector<Track> tracks_;
    bool started_ = false;
};

}  // namespace engine
