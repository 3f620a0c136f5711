#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/framework/SingletonSceneObject.h"

namespace engine {
class Canvas;
class ParticleSystem;
class Transform;
}  // namespace engine
class BlockRaycastIcon;
class ItemFind;
class SnowMissile;
class ZoomHand;

// The game scene's effect factory: the flying particle of a find (pooled), the hint hand, the
// star burst at a slot and the wrong-tap countdown icon, the last three on the effect canvas.
class CreateManager : public SingletonSceneObject<CreateManager> {
    LUMORA_OBJECT(CreateManager, SingletonSceneObject<CreateManager>)
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<SnowMissile> snowMissile;
    engine::Ref<ZoomHand> hintHand;
    engine::Ref<engine::ParticleSystem> starExp;
    engine::Ref<BlockRaycastIcon> blockRaycastIcon;

    // Each returns null, with an error line, when its template is not set.
    SnowMissile* CreateSnowMissile(engine::Vector3 pos);
    // A new hint hand under `parent`, placed on `target` and shown.
    ZoomHand* CreateHint(ItemFind* target, engine::Transform* parent);
    engine::ParticleSystem* CreatStarExplosion(engine::Vector3 pos);
    BlockRaycastIcon* CreateBlockRaycast(engine::Vector3 pos);

    void Start() override;

private:
    [[nodiscard]] engine::Transform* EffectLayer() const;
};
