/*
 * Opens and closes a reusable popup by activating its object, tweening its scale and raising
 * events when each tween ends.
 */
#include "game/framework/BasePopupInScene.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace TesselBase::Base::UI {

LUMORA_DEFINE_TYPE(BasePopupInScene, "TesselBase.Base.UI.BasePopupInScene") {
    t.Method("OpenPopUp", &BasePopupInScene::OpenPopUp);
}

void BasePopupInScene::OpenPopUp() {
    gameObject()->SetActive(true);
    // Resets the duration at each opening, so another value of timePerforme does not survive this
    // call.
    timePerforme = 0.3f;
    OnActive();
}

void BasePopupInScene::OnActive() {
    transform()->SetLocalScale({0, 0, 0});
    ScaleTo({1, 1, 1}, [self = engine::Ref<BasePopupInScene>(this)] {
        if (!self) return;
        self->_OpenEvent.Invoke();
        // A listener may have destroyed the popup, so the Ref is tested again after the event.
        if (self) self->currentTypeClosePopUp = self->typeClosePopUp;
    });
}

void BasePopupInScene::ClosePopUp() {
    // ScaleTo rather than ScaleToClose, so closing takes timePerforme. Deactivation comes last,
    // after the callback and the listeners.
    ScaleTo({0, 0, 0}, [self = engine::Ref<BasePopupInScene>(this)] {
        if (!self) return;
        if (self->_callbackClosePopUp) self->_callbackClosePopUp();
        if (!self) return;
        self->_CloseEvent.Invoke();
        if (self) self->gameObject()->SetActive(false);
    });
}

void BasePopupInScene::ClosePopUpEvent(std::function<void()> action) {
    if (action) _CloseEvent.Add(std::move(action));
}

void BasePopupInScene::OpenPopUpEvent(std::function<void()> action) {
    if (action) _OpenEvent.Add(std::move(action));
}

}  // namespace TesselBase::Base::UI
