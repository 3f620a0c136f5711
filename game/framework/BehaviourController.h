#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tween/Ease.h"

namespace engine {
class LTDescr;
}

namespace TesselBase::Base::Controller {

// Base of the animated UI pieces: every tween uses one duration and one ease per component. The
// "Update" operations are cancellable: each one replaces the last of them that is still running,
// so a component never has two of those fighting over the same value.
class BehaviourController : public engine::MonoBehaviour {
    LUMORA_OBJECT(BehaviourController, engine::MonoBehaviour)
public:
    using Callback = std::function<void()>;

    float timePerforme = 0.3f;
    float timeClose = 0.02f;
    // Id of the last cancellable tween; 0 before the first one.
    int id = 0;
    engine::Ease _TweenType = engine::Ease::Spring;
    engine::Ease _TweenCloseType = engine::Ease::Linear;

    // Unscaled time, so pop-ins also run while the game is paused.
    void ScaleTo(engine::Vector3 scale, Callback done = {});
    void ScaleToClose(engine::Vector3 scale, Callback done = {});
    void MoveToPos(engine::Vector3 pos, Callback done = {});
    void MoveToPosLocal(engine::Vector3 pos, Callback done = {});
    void RotationTo(engine::Vector3 angles, Callback done = {});

    void MoveUpdate(engine::Vector3 pos, Callback done = {});
    void MoveUpdateLocal(engine::Vector3 pos, Callback done = {});
    void RotationUpdate(engine::Vector3 angles);
    // Unscaled time, like ScaleTo.
    void ScaleUpdate(engine::Vector3 scale);
    void UpdateValue(float first, float last, std::function<void(float)> step, Callback done = {});
    void UpdateValue(engine::Vector2 first, engine::Vector2 last, std::function<void(engine::Vector2)> step,
                     Callback done = {});
    void UpdateColor(engine::Color first, engine::Color last, std::function<void(engine::Color)> step,
                     Callback done = {});

protected:
    // Stops the running cancellable tween where it is.
    void CancelCurrent();

private:
    void Finish(engine::LTDescr& tween, Callback done, bool cancellable);
};

}  // namespace TesselBase::Base::Controller
