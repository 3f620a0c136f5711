/*
 * Builds the short-lived effects and helpers of play from templates held in the registered fields.
 * The snow particle comes from SimplePool and can be handed back for reuse, while the hint hand,
 * star burst and countdown icon are new instances on each call. A missing template logs an error
 * and gives null, so callers must check what they get.
 */
#include "game/gameplay/CreateManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/media/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "game/framework/SimplePool.h"
#include "game/gameplay/BlockRaycastIcon.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/SnowMissile.h"
#include "game/gameplay/ZoomHand.h"

LUMORA_DEFINE_TYPE(CreateManager, "CreateManager") {
    t.Field("canvas", &CreateManager::canvas);
    t.Field("snowMissile", &CreateManager::snowMissile);
    t.Field("hintHand", &CreateManager::hintHand);
    t.Field("starExp", &CreateManager::starExp);
    t.Field("blockRaycastIcon", &CreateManager::blockRaycastIcon);
}

// Null without a canvas; the creators pass that on as the parent and carry on.
engine::Transform* CreateManager::EffectLayer() const { return canvas ? canvas->transform() : nullptr; }

void CreateManager::Start() {
    // One particle made and pooled up front, so the first find does not pay for it.
    engine::Vector3 at = canvas ? canvas->transform()->position() : engine::Vector3{};
    // Despawning deactivates and queues the particle, so a later spawn of the same template can
    // reuse it.
    if (SnowMissile* first = CreateSnowMissile(at)) SimplePool::Despawn(first->gameObject());
}

SnowMissile* CreateManager::CreateSnowMissile(engine::Vector3 pos) {
    if (!snowMissile) {
        engine::Log::Error("CreateManager has no particle template", this);
        return nullptr;
    }
    SnowMissile* missile = SimplePool::Spawn(snowMissile.Get());
    if (!missile) return nullptr;
    // A reused particle still has its last parent, scale and position, so all three are set on
    // every spawn; position comes last, so the new parent and scale cannot shift it.
    missile->transform()->SetParent(EffectLayer());
    // The particle is drawn at its template's size: the effect canvas has one unit a pixel, so
    // the blow-up that a canvas of a hundredth of a unit a pixel needs would be a full-screen flash.
    missile->transform()->SetLocalScale({1, 1, 1});
    missile->transform()->SetPosition(pos);
    return missile;
}

ZoomHand* CreateManager::CreateHint(ItemFind* target, engine::Transform* parent) {
    if (!hintHand) {
        engine::Log::Error("CreateManager has no hint hand template", this);
        return nullptr;
    }
    ZoomHand* hand = engine::Object::Instantiate(hintHand.Get(), parent);
    if (!hand) return nullptr;
    // Hidden before it gets its target; the caller has to activate it.
    hand->gameObject()->SetActive(false);
    hand->SetTargetItem(target);
    return hand;
}

engine::ParticleSystem* CreateManager::CreatStarExplosion(engine::Vector3 pos) {
    if (!starExp) {
        engine::Log::Error("CreateManager has no star burst template", this);
        return nullptr;
    }
    engine::ParticleSystem* burst = engine::Object::Instantiate(starExp.Get(), EffectLayer());
    if (burst) burst->transform()->SetPosition(pos);
    return burst;
}

BlockRaycastIcon* CreateManager::CreateBlockRaycast(engine::Vector3 pos) {
    if (!blockRaycastIcon) {
        engine::Log::Error("CreateManager has no countdown icon template", this);
        return nullptr;
    }
    BlockRaycastIcon* icon = engine::Object::Instantiate(blockRaycastIcon.Get(), EffectLayer());
    // Depth is dropped: (3, 4, 7) puts the icon at (3, 4, 0).
    if (icon) icon->transform()->SetPosition({pos.x, pos.y, 0});
    return icon;
}
