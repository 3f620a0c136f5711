/*
 * Tweens the image's colour to ToColor on press and back to originColor on release. Start reads
 * originColor from the image once, so later changes to the image's own colour are not picked up.
 * Without an image the tween's steps do nothing.
 */
#include "game/framework/EffectBtnColor.h"

#include <stdexcept>

#include "engine/core/MathReflection.h"
#include "engine/core/Reflection.h"

namespace TesselBase::Base::UI::Effect {

LUMORA_DEFINE_TYPE(EffectBtnColor, "TesselBase.Base.UI.Effect.EffectBtnColor") {
    t.Field("ToColor", &EffectBtnColor::ToColor);
}

void EffectBtnColor::Start() {
    img = GetComponent<engine::Image>();
    if (img) originColor = img->color;
}

// The start colour is passed in, not read from the image, so a release during the press tween
// begins at the full ToColor.
void EffectBtnColor::TweenTo(engine::Color from, engine::Color to) {
    engine::Ref<EffectBtnColor> self(this);
    UpdateColor(from, to, [self](engine::Color c) {
        if (self && self->img) self->img->color = c;
    });
}

void EffectBtnColor::OnPointerDown(engine::PointerEventData&) { TweenTo(originColor, ToColor); }

void EffectBtnColor::OnPointerUp(engine::PointerEventData&) { TweenTo(ToColor, originColor); }

void EffectBtnColor::ShowEffect() { throw std::logic_error("EffectBtnColor has no show effect"); }

void EffectBtnColor::HideEffect() { throw std::logic_error("EffectBtnColor has no hide effect"); }

}  // namespace TesselBase::Base::UI::Effect
