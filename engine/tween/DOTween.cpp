/*
 * Free functions and static calls that turn tween requests into calls on the current world's
 * TweenManager. No state is kept here: the manager is looked up on each call, so a tween belongs
 * to the world that is current when it is requested.
 */
#include "engine/tween/DOTween.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The leading return type is looked up at namespace scope and means the class; inside DOTween the
// same name means this function.
Sequence DOTween::Sequence() { return TweenManager::Current().CreateSequence(); }

int DOTween::Kill(const Object* target, bool complete) { return TweenManager::Current().Kill(target, complete); }

int DOTween::Kill(std::string_view id, bool complete) { return TweenManager::Current().KillId(id, complete); }

int DOTween::KillAll(bool complete) { return TweenManager::Current().KillAll(complete); }

Tween DOMove(Transform* transform, Vector3 end, float duration) {
    return TweenManager::Current().TransformTo(transform, TransformProperty::Position, end, duration);
}

Tween DOLocalMove(Transform* transform, Vector3 end, float duration) {
    return TweenManager::Current().TransformTo(transform, TransformProperty::LocalPosition, end, duration);
}

Tween DOScale(Transform* transform, Vector3 end, float duration) {
    return TweenManager::Current().TransformTo(transform, TransformProperty::LocalScale, end, duration);
}

Tween DOScale(Transform* transform, float end, float duration) {
    // The explicit Vector3 selects the other overload, so this does not call itself; an end of 2
    // becomes (2, 2, 2).
    return DOScale(transform, Vector3{end, end, end}, duration);
}

Tween DORotate(Transform* transform, Vector3 end, float duration) {
    return TweenManager::Current().TransformTo(transform, TransformProperty::Rotation, end, duration);
}

Tween DOLocalRotate(Transform* transform, Vector3 end, float duration) {
    return TweenManager::Current().TransformTo(transform, TransformProperty::LocalRotation, end, duration);
}

int DOKill(const Object* target, bool complete) { return TweenManager::Current().Kill(target, complete); }

}  // namespace engine
