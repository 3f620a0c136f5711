/*
 * Configures one tween through chained calls: each setter passes its value to the held tween and
 * returns the same object. The OnValue overloads differ by the callback's value type and go
 * through the manager instead, which replaces the function that receives the tween's values.
 */
#include "engine/tween/LTDescr.h"

#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

LTDescr& LTDescr::setEase(Ease ease) {
    tween_.SetEase(ease);
    return *this;
}

LTDescr& LTDescr::setDelay(float seconds) {
    tween_.SetDelay(seconds);
    return *this;
}

LTDescr& LTDescr::setIgnoreTimeScale(bool ignore) {
    tween_.SetUpdate(ignore);
    return *this;
}

LTDescr& LTDescr::setOnComplete(std::function<void()> callback) {
    tween_.OnComplete(std::move(callback));
    return *this;
}

LTDescr& LTDescr::OnValue(std::function<void(float)> callback) {
    // Without a current manager the callback is dropped and the chain goes on.
    if (TweenManager* m = TweenManager::TryCurrent()) m->SetValueSetter<float>(tween_, std::move(callback));
    return *this;
}

LTDescr& LTDescr::OnValue(std::function<void(Vector2)> callback) {
    if (TweenManager* m = TweenManager::TryCurrent()) m->SetValueSetter<Vector2>(tween_, std::move(callback));
    return *this;
}

LTDescr& LTDescr::OnValue(std::function<void(Vector3)> callback) {
    if (TweenManager* m = TweenManager::TryCurrent()) m->SetValueSetter<Vector3>(tween_, std::move(callback));
    return *this;
}

LTDescr& LTDescr::OnValue(std::function<void(Color)> callback) {
    if (TweenManager* m = TweenManager::TryCurrent()) m->SetValueSetter<Color>(tween_, std::move(callback));
    return *this;
}

// Logs only while the tween is active, so a chain on a dead handle stays silent; the tween itself
// is left unchanged either way.
LTDescr& LTDescr::Mismatch() {
    if (tween_.IsActive())
        Log::Error("setOnUpdate was given a callback that does not take this tween's value; it is ignored");
    return *this;
}

}  // namespace engine
