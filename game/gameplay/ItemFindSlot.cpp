/*
 * Switches an item's slot between its missing and found looks by turning two objects on and off as
 * opposites, and reports the slot's size. Start puts the slot in the missing state, so a SetFound
 * made before Start would be undone by it.
 */
#include "game/gameplay/ItemFindSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/VectorImage.h"

LUMORA_DEFINE_TYPE(ItemFindSlot, "ItemFindSlot") {
    t.Field("icon", &ItemFindSlot::icon);
    t.Field("border", &ItemFindSlot::border);
    t.Field("bordertTick", &ItemFindSlot::bordertTick);
    t.Field("iconNotFound", &ItemFindSlot::iconNotFound);
    t.Field("iconWasFound", &ItemFindSlot::iconWasFound);
}

// A plain Transform has no rect, so a slot that is not on a RectTransform reports a zero size.
engine::Vector2 ItemFindSlot::GetSize() const {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
    return rect ? rect->rect().size() : engine::Vector2{};
}

void ItemFindSlot::Start() { SetNotFound(); }

void ItemFindSlot::SetNotFound() {
    if (border) border->gameObject()->SetActive(true);
    if (bordertTick) bordertTick->gameObject()->SetActive(false);
}

void ItemFindSlot::SetFound() {
    if (border) border->gameObject()->SetActive(false);
    if (bordertTick) bordertTick->gameObject()->SetActive(true);
}
