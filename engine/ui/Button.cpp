/*
 * Turns left-button pointer clicks and calls from code into onClick events; both pass through
 * Press, which drops them while inactive or not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/Reflection.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

LUMORA_DEFINE_TYPE(Button, "engine.Button") { t.Field("onClick", &Button::onClick); }

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
