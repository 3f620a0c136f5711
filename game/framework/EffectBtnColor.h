#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "game/framework/BehaviourController.h"
#include "game/framework/IEffect.h"

namespace TesselBase::Base::UI::Effect {

// Tints its image while pressed. It has no show or hide animation: asking for one is an error.
class EffectBtnColor : public Controller::BehaviourController,
                       public IEffect,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
    LUMORA_OBJECT(EffectBtnColor, Controller::BehaviourController)
public:
    engine::Color ToColor = engine::Color::white();
    engine::Color originColor = engine::Color::white();
    engine::Ref<engine::Image> img;

    void Start() override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Throw std::logic_error.
    void ShowEffect() override;
    void HideEffect() override;

private:
    void TweenTo(engine::Color from, engine::Color to);
};

}  // namespace TesselBase::Base::UI::Effect
