/*
 * Moves the object between firstY and lastY, with show and hide running the same path in opposite
 * directions.
 */
#include "game/framework/EffectFlyShow.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace TesselBase::Base::UI::Effect {

LUMORA_DEFINE_TYPE(EffectFlyShow, "TesselBase.Base.UI.Effect.EffectFlyShow") {
    t.Field("firstY", &EffectFlyShow::firstY);
    t.Field("lastY", &EffectFlyShow::lastY);
    t.Method("ShowEffect", &EffectFlyShow::ShowEffect);
    t.Method("HideEffect", &EffectFlyShow::HideEffect);
}

// The object is first put at fromY, so a hide called midway through a show starts from lastY. The
// x and z read beforehand are kept.
void EffectFlyShow::Fly(float fromY, float toY) {
    engine::Vector3 p = transform()->position();
    transform()->SetPosition({p.x, fromY, p.z});
    MoveUpdateLocal({p.x, toY, p.z});
}

void EffectFlyShow::ShowEffect() { Fly(firstY, lastY); }

void EffectFlyShow::HideEffect() { Fly(lastY, firstY); }

}  // namespace TesselBase::Base::UI::Effect
