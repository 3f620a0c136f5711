#pragma once
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Object;
class Transform;

// The tween engine in the style of game code that writes DOTween.To(...), transform.DOScale(...)
// and sequence.Append(...). Everything lands in the current world's TweenManager.
struct DOTween {
    // A value of type float, Vector2, Vector3 or Color, read through `getter` when the tween
    // starts and written through `setter` every update. Owned by nothing until SetTarget.
    template <detail::TweenableValue T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
    static engine::Sequence Sequence();
    // Kills the tweens owned by `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
};

// Transform tweens, owned by the transform (so DOKill(transform) and its destruction end them).
Tween DOMove(Transform* transform, Vector3 end, float duration);
Tween DOLocalMove(Transform* transform, Vector3 end, float duration);
Tween DOScale(Transform* transform, Vector3 end, float duration);
Tween DOScale(Transform* transform, float end, float duration);
// Euler angles in degrees; each axis turns the short way.
Tween DORotate(Transform* transform, Vector3 end, float duration);
Tween DOLocalRotate(Transform* transform, Vector3 end, float duration);
// Kills the tweens owned by `target`; returns how many.
int DOKill(const Object* target, bool complete = false);


template <detail::TweenableValue T>
Tween DOTween::To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                  T end, float duration) {
    return TweenManager::Current().To<T>(std::move(getter), std::move(setter), end, duration);
}
}  // namespace engine
