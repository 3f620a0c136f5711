#include "game/gameplay/CreateManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/ZoomHand.h"

LUMORA_DEFINE_TYPE(CreateManager, "CreateManager") { t.Field("hintHand", &CreateManager::hintHand); }

ZoomHand* CreateManager::CreateHint(ItemFind* target, engine::Transform* parent) {
    if (!hintHand) {
        engine::Log::Error("CreateManager has no hint hand template", this);
        return nullptr;
    }
    ZoomHand* hand = engine::Object::Instantiate(hintHand.Get(), parent);
    if (!hand) return nullptr;
    hand->gameObject()->SetActive(false);
    hand->SetTargetItem(target);
    return hand;
}
