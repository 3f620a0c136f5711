/*
 * Scales the object through the inherited ScaleUpdate when a pointer goes down or up. The same
 * factor goes to all three axes, so proportions hold: with toScale 1.08 a press aims at 1.08 times
 * unit scale, not times the current scale.
 */
#include "game/framework/EffectBtnScale.h"

#include <stdexcept>

#include "engine/core/Reflection.h"

namespace TesselBase::Base::UI::Effect {

LUMORA_DEFINE_TYPE(EffectBtnScale, "TesselBase.Base.UI.Effect.EffectBtnScale") {
    t.Field("toScale", &EffectBtnScale::toScale);
    t.Field("fromScale", &EffectBtnScale::fromScale);
}

void EffectBtnScale::OnPointerDown(engine::PointerEventData&) { ScaleUpdate({toScale, toScale, toScale}); }

void EffectBtnScale::OnPointerUp(engine::PointerEventData&) { ScaleUpdate({fromScale, fromScale, fromScale}); }

void EffectBtnScale::ShowEffect() { throw std::logic_error("EffectBtnScale has no show effect"); }

void EffectBtnScale::HideEffect() { throw std::logic_error("EffectBtnScale has no hide effect"); }

}  // namespace TesselBase::Base::UI::Effect
