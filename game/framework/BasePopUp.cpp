/*
 * Scales a popup up from nothing when it starts and down again when it closes. Start picks the
 * closing mode from whether an exit button is set, then OnActive runs the opening tween.
 */
#include "game/framework/BasePopUp.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace TesselBase::Base::UI {

LUMORA_ENUM_NAMES(BasePopUp::TypeClosePopUp, {BasePopUp::TypeClosePopUp::ClickUpToClose, "ClickUpToClose"},
                  {BasePopUp::TypeClosePopUp::ClickButtonToClose, "ClickButtonToClose"},
                  {BasePopUp::TypeClosePopUp::None, "None"})

LUMORA_DEFINE_TYPE(BasePopUp, "TesselBase.Base.UI.BasePopUp") {
    t.Field("BtnExit", &BasePopUp::BtnExit);
    t.Field("typeClosePopUp", &BasePopUp::typeClosePopUp);
    t.Method("ClosePopUp", &BasePopUp::ClosePopUp);
}

void BasePopUp::Start() {
    if (BtnExit) {
        // Both branches overwrite typeClosePopUp, so a value set before Start does not last.
        typeClosePopUp = TypeClosePopUp::ClickButtonToClose;
        BtnExit->callBackClick = [self = engine::Ref<BasePopUp>(this)](ButtonController*) {
            if (self) self->ClosePopUp();
        };
    } else {
        typeClosePopUp = TypeClosePopUp::ClickUpToClose;
    }
    OnActive();
}

void BasePopUp::OnActive() {
    transform()->SetLocalScale({0, 0, 0});
    ScaleTo({1, 1, 1}, [self = engine::Ref<BasePopUp>(this)] {
        // The chosen mode becomes current only once the popup has fully opened.
        if (self) self->currentTypeClosePopUp = self->typeClosePopUp;
    });
}

void BasePopUp::ClosePopUp() {
    // Uses timeClose and the closing ease, and the owner is told after the shrink ends.
    ScaleToClose({0, 0, 0}, [self = engine::Ref<BasePopUp>(this)] {
        if (self && self->_callbackClosePopUp) self->_callbackClosePopUp();
    });
}

}  // namespace TesselBase::Base::UI
