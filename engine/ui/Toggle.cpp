/*
 * Flips a state on a left click and keeps the check mark in step with it, with Apply as the shared
 * path for both setters.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Reflection.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

LUMORA_DEFINE_TYPE(Toggle, "engine.Toggle") {
    t.Field("isOn", &Toggle::isOn_);
    t.Field("graphic", &Toggle::graphic);
    t.Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::Apply(bool value, bool notify) {
    bool changed = value != isOn_;
    isOn_ = value;
    // Done even when the value is unchanged, and before the event, so listeners see the final
    // state.
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
    if (changed && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOn(bool value) { Apply(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Apply(value, false); }

void Toggle::OnEnable() {
    // Content sets isOn_ without Apply, so the graphic is matched here.
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
