#pragma once
#include "engine/core/Ref.h"
#include "game/framework/SingletonSceneObject.h"

namespace engine {
class Transform;
}
class ItemFind;
class ZoomHand;

// The game scene's effect factory; only the hint hand so far.
class CreateManager : public SingletonSceneObject<CreateManager> {
    LUMORA_OBJECT(CreateManager, SingletonSceneObject<CreateManager>)
public:
    engine::Ref<ZoomHand> hintHand;

    // A new hint hand under `parent`, placed on `target` and shown; null without a template.
    ZoomHand* CreateHint(ItemFind* target, engine::Transform* parent);
};
