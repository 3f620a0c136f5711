#pragma once
#include <functional>

#include "game/framework/BehaviourController.h"

namespace TesselBase::Base::Controller {

// A bar or counter of a value bounded by 0..maxValue: it keeps the clamped value and shows it at
// once (SetValue) or lets the shown value run to it (EditValue).
class ProcessController : public BehaviourController {
    LUMORA_OBJECT(ProcessController, BehaviourController)
public:
    float maxValue = 0;
    // The value last set: the target of the running tween.
    float currentsValue = 0;

    // Shows `value`; called with every step of a tween and once by SetValue.
    virtual void OnUpdate(float value) = 0;

    // Replaces a running EditValue, which stops where it is; the new run starts from the stored
    // value, not from the one last shown.
    void EditValue(float value, std::function<void()> onComplete = {});
    // Shows the value at once. A running tween is stopped first, so it cannot overwrite it later.
    void SetValue(float value);

    // 0 for 0 or less, then maxValue above maxValue (so a negative maxValue wins).
    [[nodiscard]] float Clamp(float value) const noexcept;
};

}  // namespace TesselBase::Base::Controller
