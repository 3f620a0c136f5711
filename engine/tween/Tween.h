#pragma once
#include <functional>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Object;
class TweenManager;
namespace detail {
struct TweenRecord;
}

// A handle to one tween of the current world. Copies name the same tween; a handle whose tween
// has been killed, or that was never set, reads as inactive and ignores every call. Setters
// return the handle so they chain: DOScale(t, 1, 0.5f).SetEase(Ease::OutBack).SetUpdate(true).
class Tween {
public:
    Tween() noexcept = default;

    // Unique among every tween ever made (never 0), so an old id never reaches a newer tween.
    [[nodiscard]] int id() const noexcept { return uid_; }

    // Not killed (a completed tween stays active while auto-kill is off).
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsComplete() const;
    // One cycle, or every cycle (-1 for endless loops).
    [[nodiscard]] float Duration(bool includeLoops = true) const;

    Tween& SetEase(Ease ease);
    // Before the tween starts. On a sequence the delay becomes a wait at its start.
    Tween& SetDelay(float seconds);
    // `loops` cycles in all; -1 repeats without end. Before the tween starts.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: driven by unscaled time, so it runs while the time scale is 0.
    Tween& SetUpdate(bool unscaled);
    Tween& SetId(std::string id);
    // The owner: the tween dies, without completing, once this object is destroyed.
    Tween& SetTarget(Object* owner);
    // Off: the tween stays after completing, so it can be played again.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnUpdate(std::function<void()> callback);
    // After every cycle, the last included.
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Where it is, or at its end (with its on-complete) when `complete` is set.
    void Kill(bool complete = false);
    // Jumps to the end and fires on-complete.
    void Complete();
    void Pause();
    void Play();
    void PlayForward();
    // Runs back towards the start and pauses there.
    void PlayBackwards();
    // Back to the start values (read when it first started) and plays again, delay included.
    void Restart();

    friend bool operator==(const Tween& a, const Tween& b) noexcept { return a.uid_ == b.uid_; }

protected:
    friend class TweenManager;
    Tween(int uid, int slot) noexcept : uid_(uid), slot_(slot) {}
    [[nodiscard]] detail::TweenRecord* Record() const;
    [[nodiscard]] int slot() const noexcept { return slot_; }

private:
    int uid_ = 0;
    int slot_ = -1;
};

}  // namespace engine
