#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/BehaviourController.h"
#include "game/framework/IEffect.h"

namespace TesselBase::Base::UI::Effect {

// Fades its object's canvas group in when shown and out (then deactivates it) when hidden.
class EffectAlphaShow : public Controller::BehaviourController, public IEffect {
    LUMORA_OBJECT(EffectAlphaShow, Controller::BehaviourController)
public:
    engine::Ref<engine::CanvasGroup> alphaGroup;
    // One-shot: fired after the next hide or show, then cleared.
    std::function<void()> _HildeEndEvent;
    std::function<void()> _ShowEndEvent;
    float firstAlpha = 0;
    float lastAlpha = 1;
    bool isShow = false;
    bool isHide = false;

    void Awake() override;
    void ShowEffect() override;
    void HideEffect() override;
    virtual void AddHideEndEvent(std::function<void()> action);
    virtual void AddShowEndEvent(std::function<void()> action);
    void ShowNormal();
    void ImHideEffect();
    void UpdateAlpha(float value);
    [[nodiscard]] float currentAlpha() const;
};

}  // namespace TesselBase::Base::UI::Effect
