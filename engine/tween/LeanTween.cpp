/*
 * Starts tweens through the current world's TweenManager and wraps each one in an LTDescr for
 * chaining. Every descriptor carries a tag naming the value type it animates: transform tweens and
 * delayed calls use None, value tweens use the tag of their own type, and setOnUpdate picks its
 * callback signature by that tag. A call that cannot make a tween returns a descriptor with id 0,
 * which cancel ignores.
 */
#include "engine/tween/LeanTween.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
// Logs and returns null when the object, or its transform, is missing; callers turn that into an
// empty descriptor.
Transform* TransformOf(GameObject* object, const char* operation) {
    if (object && object->transform()) return object->transform();
    Log::Error(std::string("LeanTween.") + operation + " was given no game object; nothing is tweened");
    return nullptr;
}

// T is deduced from both ends, so they must have the same type, and the caller must tag the
// descriptor with that type.
template <class T>
Tween ValueTween(GameObject* owner, T from, T to, float time) {
    Tween t = TweenManager::Current().FromTo<T>(from, to, time, nullptr);
    // With an owner set, RunPass drops the tween once that object is destroyed.
    if (owner) t.SetTarget(owner);
    return t;
}
}  // namespace

LTDescr LeanTween::move(GameObject* object, Vector3 to, float time) {
    Transform* t = TransformOf(object, "move");
    return t ? move(t, to, time) : LTDescr();
}

LTDescr LeanTween::move(Transform* transform, Vector3 to, float time) {
    // A null transform needs no check here: TransformTo logs it and returns an empty handle, so
    // the descriptor's id is 0.
    return {TweenManager::Current().TransformTo(transform, TransformProperty::Position, to, time), LTDescr::Value::None};
}

LTDescr LeanTween::moveLocal(GameObject* object, Vector3 to, float time) {
    Transform* t = TransformOf(object, "moveLocal");
    return t ? moveLocal(t, to, time) : LTDescr();
}

LTDescr LeanTween::moveLocal(Transform* transform, Vector3 to, float time) {
    return {TweenManager::Current().TransformTo(transform, TransformProperty::LocalPosition, to, time),
            LTDescr::Value::None};
}

LTDescr LeanTween::scale(GameObject* object, Vector3 to, float time) {
    Transform* t = TransformOf(object, "scale");
    return t ? scale(t, to, time) : LTDescr();
}

LTDescr LeanTween::scale(Transform* transform, Vector3 to, float time) {
    return {TweenManager::Current().TransformTo(transform, TransformProperty::LocalScale, to, time),
            LTDescr::Value::None};
}

// Turning from 350 to 10 degrees on an axis moves 20 degrees up to 370, because Startup rewrites
// the end as the start plus the shortest turn.
LTDescr LeanTween::rotate(GameObject* object, Vector3 to, float time) {
    Transform* t = TransformOf(object, "rotate");
    if (!t) return {};
    return {TweenManager::Current().TransformTo(t, TransformProperty::Rotation, to, time), LTDescr::Value::None};
}

LTDescr LeanTween::rotateLocal(GameObject* object, Vector3 to, float time) {
    Transform* t = TransformOf(object, "rotateLocal");
    if (!t) return {};
    return {TweenManager::Current().TransformTo(t, TransformProperty::LocalRotation, to, time), LTDescr::Value::None};
}

LTDescr LeanTween::value(float from, float to, float time) { return value(nullptr, from, to, time); }
LTDescr LeanTween::value(Vector2 from, Vector2 to, float time) { return value(nullptr, from, to, time); }
LTDescr LeanTween::value(Vector3 from, Vector3 to, float time) { return value(nullptr, from, to, time); }
LTDescr LeanTween::value(Color from, Color to, float time) { return value(nullptr, from, to, time); }

LTDescr LeanTween::value(GameObject* owner, float from, float to, float time) {
    // The tag must match the type of `from` and `to`, or setOnUpdate would choose the wrong
    // callback signature.
    return {ValueTween(owner, from, to, time), LTDescr::Value::Float};
}
LTDescr LeanTween::value(GameObject* owner, Vector2 from, Vector2 to, float time) {
    return {ValueTween(owner, from, to, time), LTDescr::Value::Vector2};
}
LTDescr LeanTween::value(GameObject* owner, Vector3 from, Vector3 to, float time) {
    return {ValueTween(owner, from, to, time), LTDescr::Value::Vector3};
}
LTDescr LeanTween::value(GameObject* owner, Color from, Color to, float time) {
    return {ValueTween(owner, from, to, time), LTDescr::Value::Color};
}

LTDescr LeanTween::delayedCall(float delay, std::function<void()> callback) {
    return delayedCall(nullptr, delay, std::move(callback));
}

LTDescr LeanTween::delayedCall(GameObject* owner, float delay, std::function<void()> callback) {
    // The callback is the tween's on-complete, so cancelling with callOnComplete set runs it at
    // once instead of dropping it.
    Tween t = TweenManager::Current().DelayedCall(delay, std::move(callback));
    if (owner) t.SetTarget(owner);
    return {t, LTDescr::Value::None};
}

// Id 0, an ended tween and a tween nested in a sequence are all left alone by KillUid.
void LeanTween::cancel(int id, bool callOnComplete) { TweenManager::Current().KillUid(id, callOnComplete); }

void LeanTween::cancel(GameObject* object, bool callOnComplete) {
    TweenManager::Current().KillOnObject(object, callOnComplete);
}

}  // namespace engine
