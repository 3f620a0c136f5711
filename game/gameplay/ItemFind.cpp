#include "game/gameplay/ItemFind.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/gameplay/LevelManager.h"

LUMORA_DEFINE_TYPE(ItemFind, "ItemFind") {
    t.Field("zoomValueAllowSeeItem", &ItemFind::zoomValueAllowSeeItem);
}

void ItemFind::Awake() {
    LevelManager::itemFinds.emplace_back(this);
    button = GetComponent<engine::Button>();
}

bool ItemFind::CanSeeItem() const {
    const engine::Transform* parent = transform()->parent();
    if (!parent) return false;
    return parent->localScale().x >= zoomValueAllowSeeItem / 3;
}

void ItemFind::SetActiveButton(bool active) {
    if (button) button->interactable = active;
}
