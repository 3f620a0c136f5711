#pragma once

namespace TesselBase::Base::UI::Effect {

// A UI element's show and hide animation.
class IEffect {
public:
    virtual ~IEffect() = default;
    virtual void ShowEffect() = 0;
    virtual void HideEffect() = 0;
};

}  // namespace TesselBase::Base::UI::Effect
