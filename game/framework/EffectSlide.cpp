/*
 * Moves the object to moveTo on show and back to originPos on hide, using the inherited MoveUpdate
 * with a completion callback. Each completion checks that the component still exists and then
 * fires its one-shot end event. Adding an end event replaces one still waiting in the same slot.
 */
#include "game/framework/EffectSlide.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/MathReflection.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace TesselBase::Base::UI::Effect {

LUMORA_ENUM_NAMES(TypeEffect, {TypeEffect::FromLeft, "FromLeft"}, {TypeEffect::FromRight, "FromRight"},
                  {TypeEffect::FromBottom, "FromBottom"}, {TypeEffect::FromTop, "FromTop"})

LUMORA_DEFINE_TYPE(EffectSlide, "TesselBase.Base.UI.Effect.EffectSlide") {
    t.Field("typeEffect", &EffectSlide::typeEffect);
    t.Field("moveTo", &EffectSlide::moveTo);
    t.Method("ShowEffect", &EffectSlide::ShowEffect);
    t.Method("HideEffect", &EffectSlide::HideEffect);
    t.Method("ImHide", &EffectSlide::ImHide);
}

namespace {
// Empties the slot before calling the action, so the action may register its own successor in that
// slot and have it kept.
void FireOnce(std::function<void()>& slot) {
    if (!slot) return;
    auto done = std::move(slot);
    slot = nullptr;
    done();
}
}  // namespace

// The way back is recorded here, before a show can move the object.
void EffectSlide::Awake() { originPos = transform()->position(); }

void EffectSlide::ShowEffect() {
    gameObject()->SetActive(true);
    MoveUpdate(moveTo, [self = engine::Ref<EffectSlide>(this)] {
        if (self) FireOnce(self->_ShowEndEvent);
    });
}

void EffectSlide::HideEffect() {
    // The object stays visible while it slides back; it goes once it is out of the way.
    MoveUpdate(originPos, [self = engine::Ref<EffectSlide>(this)] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        // Deactivation can run other code that destroys the component, hence the second test.
        if (self) FireOnce(self->_HildeEndEvent);
    });
}

void EffectSlide::AddHideEndEvent(std::function<void()> action) { _HildeEndEvent = std::move(action); }

void EffectSlide::AddShowEndEvent(std::function<void()> action) { _ShowEndEvent = std::move(action); }

void EffectSlide::ImHide() { transform()->SetPosition(moveTo); }

}  // namespace TesselBase::Base::UI::Effect
