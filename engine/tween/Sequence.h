#pragma once
#include <functional>
#include <string>

#include "engine/tween/Tween.h"

namespace engine {

// A tween made of other tweens and callbacks on one timeline. Nested tweens are driven by the
// sequence only. Build it before its first update; the setters are Tween's, returning the
// sequence so that building chains on.
class Sequence : public Tween {
public:
    Sequence() noexcept = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the step added last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    Sequence& SetEase(Ease ease);
    // A wait at the start of the timeline (PrependInterval), repeated by the loops.
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetUpdate(bool unscaled);
    Sequence& SetId(std::string id);
    Sequence& SetTarget(Object* owner);
    Sequence& SetAutoKill(bool autoKill);
    Sequence& OnUpdate(std::function<void()> callback);
    Sequence& OnStepComplete(std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> callback);

private:
    friend class TweenManager;
    Sequence(int uid, int slot) noexcept : Tween(uid, slot) {}
};

}  // namespace engine
