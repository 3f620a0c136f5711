/*
 * Starts the scale, move, rotation and value tweens that animated UI components share. Each
 * operation creates a tween, sets its ease and passes it to Finish, which attaches the completion
 * callback. The cancellable operations call CancelCurrent first and have Finish store the new id,
 * so the next one can find the tween it replaces.
 */
#include "game/framework/BehaviourController.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/LeanTween.h"

namespace TesselBase::Base::Controller {

LUMORA_DEFINE_TYPE(BehaviourController, "TesselBase.Base.Controller.BehaviourController") {
    t.Field("timePerforme", &BehaviourController::timePerforme);
    t.Field("timeClose", &BehaviourController::timeClose);
    t.Field("_TweenType", &BehaviourController::_TweenType);
    t.Field("_TweenCloseType", &BehaviourController::_TweenCloseType);
}

void BehaviourController::CancelCurrent() {
    // The id stays set after the cancel; callers here overwrite it through Finish.
    if (id != 0) engine::LeanTween::cancel(id);
}

void BehaviourController::Finish(engine::LTDescr& tween, Callback done, bool cancellable) {
    if (done) tween.setOnComplete(std::move(done));
    // Other tweens leave id untouched, so a later cancellable operation does not stop them.
    if (cancellable) id = tween.id;
}

void BehaviourController::ScaleTo(engine::Vector3 scale, Callback done) {
    // The duration is read at the call, so changing timePerforme later affects only new tweens.
    auto d = engine::LeanTween::scale(transform(), scale, timePerforme);
    d.setEase(_TweenType).setIgnoreTimeScale(true);
    Finish(d, std::move(done), false);
}

void BehaviourController::ScaleToClose(engine::Vector3 scale, Callback done) {
    // Has its own duration and ease and, unlike ScaleTo, does not ask to ignore the time scale, so
    // it stands still while that is zero.
    auto d = engine::LeanTween::scale(transform(), scale, timeClose);
    d.setEase(_TweenCloseType);
    Finish(d, std::move(done), false);
}

void BehaviourController::MoveToPos(engine::Vector3 pos, Callback done) {
    // The target is a world position; MoveToPosLocal takes one relative to the parent. Neither
    // cancels an earlier move, so two calls in quick succession leave both tweens running.
    auto d = engine::LeanTween::move(transform(), pos, timePerforme);
    d.setEase(_TweenType);
    Finish(d, std::move(done), false);
}

void BehaviourController::MoveToPosLocal(engine::Vector3 pos, Callback done) {
    auto d = engine::LeanTween::moveLocal(transform(), pos, timePerforme);
    d.setEase(_TweenType);
    Finish(d, std::move(done), false);
}

void BehaviourController::RotationTo(engine::Vector3 angles, Callback done) {
    auto d = engine::LeanTween::rotate(gameObject(), angles, timePerforme);
    d.setEase(_TweenType);
    Finish(d, std::move(done), false);
}

void BehaviourController::MoveUpdate(engine::Vector3 pos, Callback done) {
    // One id serves all kinds of cancellable tween, so a move also stops a running rotation,
    // scale, value or color tween of this component.
    CancelCurrent();
    auto d = engine::LeanTween::move(transform(), pos, timePerforme);
    d.setEase(_TweenType);
    Finish(d, std::move(done), true);
}

void BehaviourController::MoveUpdateLocal(engine::Vector3 pos, Callback done) {
    CancelCurrent();
    auto d = engine::LeanTween::moveLocal(transform(), pos, timePerforme);
    d.setEase(_TweenType);
    Finish(d, std::move(done), true);
}

void BehaviourController::RotationUpdate(engine::Vector3 angles) {
    CancelCurrent();
    auto d = engine::LeanTween::rotate(gameObject(), angles, timePerforme);
    d.setEase(_TweenType);
    // The empty callback means that nothing is reported when the rotation ends.
    Finish(d, {}, true);
}

void BehaviourController::ScaleUpdate(engine::Vector3 scale) {
    CancelCurrent();
    auto d = engine::LeanTween::scale(transform(), scale, timePerforme);
    d.setEase(_TweenType).setIgnoreTimeScale(true);
    Finish(d, {}, true);
}

void BehaviourController::UpdateValue(float first, float last, std::function<void(float)> step, Callback done) {
    CancelCurrent();
    auto d = engine::LeanTween::value(gameObject(), first, last, timePerforme);
    d.setEase(_TweenType);
    // Without a step function the tween still runs its full time and calls done, so it can serve
    // as a plain delay.
    if (step) d.setOnUpdate(std::move(step));
    Finish(d, std::move(done), true);
}

void BehaviourController::UpdateValue(engine::Vector2 first, engine::Vector2 last,
                                      std::function<void(engine::Vector2)> step, Callback done) {
    CancelCurrent();
    auto d = engine::LeanTween::value(gameObject(), first, last, timePerforme);
    d.setEase(_TweenType);
    // The Vector2 form shares the id with the float and color forms, so two values cannot be
    // animated at once through one component.
    if (step) d.setOnUpdate(std::move(step));
    Finish(d, std::move(done), true);
}

void BehaviourController::UpdateColor(engine::Color first, engine::Color last, std::function<void(engine::Color)> step,
                                      Callback done) {
    CancelCurrent();
    auto d = engine::LeanTween::value(gameObject(), first, last, timePerforme);
    d.setEase(_TweenType);
    // Nothing is colored here: the step function has to apply each color it receives.
    if (step) d.setOnUpdate(std::move(step));
    Finish(d, std::move(done), true);
}

}  // namespace TesselBase::Base::Controller
