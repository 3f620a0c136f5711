/*
 * Tweens the height of the panel's rect towards openSize or closeSize and switches the blur object
 * to match. Awake fixes the timing and finds the rect, so it has to run before a show or hide can
 * move anything.
 */
#include "game/framework/EffectBtnDropDown.h"

#include "engine/core/Reflection.h"

namespace TesselBase::Base::UI::Effect {

LUMORA_DEFINE_TYPE(EffectBtnDropDown, "TesselBase.Base.UI.Effect.EffectBtnDropDown") {
    t.Field("openSize", &EffectBtnDropDown::openSize);
    t.Field("closeSize", &EffectBtnDropDown::closeSize);
    t.Field("blurImage", &EffectBtnDropDown::blurImage);
    t.Method("ShowEffect", &EffectBtnDropDown::ShowEffect);
    t.Method("HideEffect", &EffectBtnDropDown::HideEffect);
}

void EffectBtnDropDown::Awake() {
    timePerforme = 0.5f;
    _TweenType = engine::Ease::Linear;
    currentRect = GetComponent<engine::RectTransform>();
}

void EffectBtnDropDown::HeightTo(float height) {
    if (!currentRect) return;
    engine::Ref<EffectBtnDropDown> self(this);
    // The tween starts at the present height, so a reversal carries on from there: hiding at 500
    // with closeSize 235 runs from 500 to 235, without a jump to openSize.
    UpdateValue(currentRect->rect().height, height, [self](float v) {
        if (!self || !self->currentRect) return;
        engine::RectTransform* r = self->currentRect.Get();
        r->SetSizeDelta({r->rect().width, v});
    });
}

void EffectBtnDropDown::ShowEffect() {
    if (blurImage) blurImage->SetActive(false);
    HeightTo(openSize);
}

void EffectBtnDropDown::HideEffect() {
    if (blurImage) blurImage->SetActive(true);
    HeightTo(closeSize);
}

}  // namespace TesselBase::Base::UI::Effect
