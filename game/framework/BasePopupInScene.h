#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "game/framework/BasePopUp.h"

namespace TesselBase::Base::UI {

// A popup that lives in its scene: OpenPopUp shows and pops it in, ClosePopUp shrinks it on
// unscaled time (so it closes during a pause too) and then deactivates it.
class BasePopupInScene : public BasePopUp {
    LUMORA_OBJECT(BasePopupInScene, BasePopUp)
public:
    engine::Event<> _OpenEvent;
    engine::Event<> _CloseEvent;

    void OpenPopUp();
    void OnActive() override;
    void ClosePopUp() override;
    // Listeners accumulate; none is ever removed.
    virtual void ClosePopUpEvent(std::function<void()> action);
    virtual void OpenPopUpEvent(std::function<void()> action);
};

}  // namespace TesselBase::Base::UI
