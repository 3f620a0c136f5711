/*
 * Clamps a new value, then either shows it at once or hands the run from the old value to the
 * inherited UpdateValue.
 */
#include "game/framework/ProcessController.h"

#include <utility>

#include "engine/core/Reflection.h"

namespace TesselBase::Base::Controller {

LUMORA_DEFINE_TYPE(ProcessController, "TesselBase.Base.Controller.ProcessController") {
    t.Field("maxValue", &ProcessController::maxValue);
}

float ProcessController::Clamp(float value) const noexcept {
    if (value <= 0) value = 0;
    if (value > maxValue) value = maxValue;
    return value;
}

void ProcessController::EditValue(float value, std::function<void()> onComplete) {
    // Read before the store below: with maxValue 100 and 40 stored, EditValue(130) runs from 40 to
    // 100.
    float first = currentsValue;
    float last = Clamp(value);
    currentsValue = last;
    // The tween may outlast this object, so each step checks the reference first.
    engine::Ref<ProcessController> self(this);
    UpdateValue(
        first, last, [self](float v) { if (self) self->OnUpdate(v); }, std::move(onComplete));
}

void ProcessController::SetValue(float value) {
    CancelCurrent();
    currentsValue = Clamp(value);
    OnUpdate(currentsValue);
}

}  // namespace TesselBase::Base::Controller
