/*
 * Bounds a stored value between 0 and an integer maximum: with Max 10, 12 is stored as 10 and -3
 * as 0; currentValue is left untouched.
 */
#include "game/framework/ProcessingController.h"

#include "engine/core/Reflection.h"

namespace TesselBase::Base::Controller {

LUMORA_DEFINE_TYPE(ProcessingController, "TesselBase.Base.Controller.ProcessingController") {
    t.Field("Max", &ProcessingController::Max);
    t.Field("currentValue", &ProcessingController::currentValue);
}

void ProcessingController::SetValue(float v) noexcept {
    if (v < 0) value = 0;
    else if (v > static_cast<float>(Max)) value = static_cast<float>(Max);
    else value = v;
}

}  // namespace TesselBase::Base::Controller
