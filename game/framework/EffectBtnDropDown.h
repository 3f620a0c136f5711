#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/BehaviourController.h"
#include "game/framework/IEffect.h"

namespace TesselBase::Base::UI::Effect {

// Opens a drop-down panel to its full height and folds it back, showing a blur while folded.
// It always runs 0.5 s linear, whatever the base's defaults.
class EffectBtnDropDown : public Controller::BehaviourController, public IEffect {
    LUMORA_OBJECT(EffectBtnDropDown, Controller::BehaviourController)
public:
    float openSize = 798;
    float closeSize = 235;
    engine::Ref<engine::GameObject> blurImage;
    engine::Ref<engine::RectTransform> currentRect;

    void Awake() override;
    void ShowEffect() override;
    void HideEffect() override;

private:
    void HeightTo(float height);
};

}  // namespace TesselBase::Base::UI::Effect
