/*
 * A click inverts the state and calls SetOn, which recolours the track at once and tweens the knob
 * towards the matching end point. The on or off callback waits for that tween to complete.
 */
#include "game/gameplay/SliceOnOff.h"

#include "engine/core/Reflection.h"
#include "engine/tween/DOTween.h"

LUMORA_DEFINE_TYPE(SliceOnOff, "SliceOnOff") {
    t.Field("isOn", &SliceOnOff::isOn);
    t.Field("circle", &SliceOnOff::circle);
    t.Field("bgSlice", &SliceOnOff::bgSlice);
    t.Field("pointOn", &SliceOnOff::pointOn);
    t.Field("pointOff", &SliceOnOff::pointOff);
}

void SliceOnOff::OnPointerClick(engine::PointerEventData&) { SetOn(!isOn); }

void SliceOnOff::SetOn(bool on) {
    isOn = on;
    if (bgSlice) bgSlice->color = on ? engine::Color::white() : engine::Color::black();
    engine::Transform* point = on ? pointOn.Get() : pointOff.Get();
    // State and colour have already changed here, so a switch without a knob or end point still
    // toggles, but runs no callback.
    if (!circle || !point) return;
    // A new slide replaces one still running, so the knob never heads two ways.
    slide_.Kill();
    slide_ = engine::DOLocalMove(circle->transform(), point->localPosition(), kSlideSeconds)
                 .OnComplete([self = engine::Ref<SliceOnOff>(this), on] {
                     // The tween may finish after the switch is gone.
                     if (!self) return;
                     auto& done = on ? self->onClickOn : self->onClickOff;
                     if (done) done();
                 });
}
