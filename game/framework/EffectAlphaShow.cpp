/*
 * Fades a canvas group between firstAlpha and lastAlpha through the inherited UpdateValue, which
 * is handed a step function and a completion function. Showing activates the object before the
 * fade, while hiding deactivates it only after the fade. Awake must have found the canvas group
 * first, since without one the alpha writes do nothing.
 */
#include "game/framework/EffectAlphaShow.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace TesselBase::Base::UI::Effect {

LUMORA_DEFINE_TYPE(EffectAlphaShow, "TesselBase.Base.UI.Effect.EffectAlphaShow") {
    t.Field("firstAlpha", &EffectAlphaShow::firstAlpha);
    t.Field("lastAlpha", &EffectAlphaShow::lastAlpha);
    t.Method("ShowEffect", &EffectAlphaShow::ShowEffect);
    t.Method("HideEffect", &EffectAlphaShow::HideEffect);
    t.Method("ShowNormal", &EffectAlphaShow::ShowNormal);
    t.Method("ImHideEffect", &EffectAlphaShow::ImHideEffect);
}

void EffectAlphaShow::Awake() { alphaGroup = GetComponent<engine::CanvasGroup>(); }

void EffectAlphaShow::ShowEffect() {
    gameObject()->SetActive(true);
    // The callbacks hold a Ref rather than a bare this, so they can tell when the component has
    // gone before the fade ends.
    engine::Ref<EffectAlphaShow> self(this);
    UpdateValue(
        firstAlpha, lastAlpha, [self](float v) { if (self) self->UpdateAlpha(v); },
        [self] {
            if (!self || !self->_ShowEndEvent) return;
            // The slot is emptied before the call, so an action that registers a new end event
            // from inside itself does not have it wiped afterwards.
            auto done = std::move(self->_ShowEndEvent);
            self->_ShowEndEvent = nullptr;
            done();
        });
}

void EffectAlphaShow::HideEffect() {
    engine::Ref<EffectAlphaShow> self(this);
    UpdateValue(
        lastAlpha, firstAlpha, [self](float v) { if (self) self->UpdateAlpha(v); },
        [self] {
            if (!self) return;
            self->gameObject()->SetActive(false);
            // self is tested again because deactivating the object can run other code that
            // destroys it.
            if (!self || !self->_HildeEndEvent) return;
            auto done = std::move(self->_HildeEndEvent);
            self->_HildeEndEvent = nullptr;
            done();
        });
}

void EffectAlphaShow::AddHideEndEvent(std::function<void()> action) { _HildeEndEvent = std::move(action); }

void EffectAlphaShow::AddShowEndEvent(std::function<void()> action) { _ShowEndEvent = std::move(action); }

void EffectAlphaShow::ShowNormal() {
    gameObject()->SetActive(true);
    UpdateAlpha(1);
}

// Hides at once, with no fade and without firing the hide end event.
void EffectAlphaShow::ImHideEffect() {
    UpdateAlpha(firstAlpha);
    gameObject()->SetActive(false);
}

void EffectAlphaShow::UpdateAlpha(float value) {
    if (alphaGroup) alphaGroup->alpha = value;
}

float EffectAlphaShow::currentAlpha() const { return alphaGroup ? alphaGroup->alpha : 0.0f; }

}  // namespace TesselBase::Base::UI::Effect
