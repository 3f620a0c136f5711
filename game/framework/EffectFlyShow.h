#pragma once
#include "game/framework/BehaviourController.h"
#include "game/framework/IEffect.h"

namespace TesselBase::Base::UI::Effect {

// Flies its object vertically between a hidden and a shown height.
class EffectFlyShow : public Controller::BehaviourController, public IEffect {
    LUMORA_OBJECT(EffectFlyShow, Controller::BehaviourController)
public:
    float firstY = 0;
    float lastY = 0;

    void ShowEffect() override;
    void HideEffect() override;

private:
    void Fly(float fromY, float toY);
};

}  // namespace TesselBase::Base::UI::Effect
