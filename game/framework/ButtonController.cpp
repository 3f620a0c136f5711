/*
 * Forwards pointer clicks to one stored callback; setting another replaces it.
 */
#include "game/framework/ButtonController.h"

#include <utility>

#include "engine/core/Reflection.h"

namespace TesselBase::Base::UI {

LUMORA_DEFINE_TYPE(ButtonController, "TesselBase.Base.UI.ButtonController") {
    t.Method("PlayButtonSound", &ButtonController::PlayButtonSound);
}

void ButtonController::OnClick(std::function<void(ButtonController*)> callback) {
    if (callback) callBackClick = std::move(callback);
}

void ButtonController::OnPointerClick(engine::PointerEventData&) {
    // Passing the button itself lets several buttons share one callback and still be told apart.
    if (callBackClick) callBackClick(this);
}

}  // namespace TesselBase::Base::UI
