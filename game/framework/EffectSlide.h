#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "game/framework/BehaviourController.h"
#include "game/framework/IEffect.h"

namespace TesselBase::Base::UI::Effect {

enum class TypeEffect { FromLeft = 0, FromRight = 1, FromBottom = 2, FromTop = 3 };

// Slides its object in to `moveTo` when shown and back to where it stood at creation when
// hidden; it is deactivated once the slide back ends.
class EffectSlide : public Controller::BehaviourController, public IEffect {
    LUMORA_OBJECT(EffectSlide, Controller::BehaviourController)
public:
    TypeEffect typeEffect = TypeEffect::FromLeft;
    // World position at creation: where a hide slides back to.
    engine::Vector3 originPos{};
    engine::Vector3 moveTo{};
    // One-shot: fired after the next hide or show, then cleared.
    std::function<void()> _HildeEndEvent;
    std::function<void()> _ShowEndEvent;

    void Awake() override;
    void ShowEffect() override;
    void HideEffect() override;
    virtual void AddHideEndEvent(std::function<void()> action);
    virtual void AddShowEndEvent(std::function<void()> action);
    void ImHide();
};

}  // namespace TesselBase::Base::UI::Effect
