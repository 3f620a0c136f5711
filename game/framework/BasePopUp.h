#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "game/framework/BehaviourController.h"
#include "game/framework/ButtonController.h"

namespace TesselBase::Base::UI {

// A popup that scales in at its first frame and shrinks away on ClosePopUp. It stays active
// after closing; the close callback tells its owner that it may go.
class BasePopUp : public Controller::BehaviourController, public engine::IPointerClickHandler {
    LUMORA_OBJECT(BasePopUp, Controller::BehaviourController)
public:
    enum class TypeClosePopUp { ClickUpToClose = 0, ClickButtonToClose = 1, None = 2 };

    engine::Ref<ButtonController> BtnExit;
    std::function<void()> _callbackClosePopUp;
    TypeClosePopUp typeClosePopUp = TypeClosePopUp::None;
    TypeClosePopUp currentTypeClosePopUp = TypeClosePopUp::None;

    void OnPointerClick(engine::PointerEventData& eventData) override {}
    void Start() override;
    virtual void OnActive();
    virtual void ClosePopUp();
};

}  // namespace TesselBase::Base::UI
