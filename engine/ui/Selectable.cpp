/*
 * Tracks whether the pointer is over a control and whether the left button is held on it, and
 * answers if the control may react; derived controls check that answer before acting.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

LUMORA_DEFINE_TYPE(Selectable, "engine.Selectable") {
    t.Field("interactable", &Selectable::interactable);
    t.Field("targetGraphic", &Selectable::targetGraphic);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) pointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }
// A control enabled again later must not start out as hovered or pressed.
void Selectable::OnDisable() { pointerInside_ = pointerDown_ = false; }

}  // namespace engine
