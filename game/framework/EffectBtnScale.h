#pragma once
#include "engine/ui/EventInterfaces.h"
#include "game/framework/BehaviourController.h"
#include "game/framework/IEffect.h"

namespace TesselBase::Base::UI::Effect {

// Grows its object while pressed, on unscaled time so it answers during a pause too. It has no
// show or hide animation: asking for one is an error.
class EffectBtnScale : public Controller::BehaviourController,
                       public IEffect,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
    LUMORA_OBJECT(EffectBtnScale, Controller::BehaviourController)
public:
    float toScale = 1.08f;
    float fromScale = 1;

    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Throw std::logic_error.
    void ShowEffect() override;
    void HideEffect() override;
    void SetFromScale(float value) { fromScale = value; }
};

}  // namespace TesselBase::Base::UI::Effect
