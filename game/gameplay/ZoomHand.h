#pragma once
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class ItemFind;

// The hint hand: sits on one item of the picture, showing a zoom-in hand while the item is too
// small to tap and a tap-here hand once it can be tapped, at one size on screen at any zoom.
class ZoomHand : public engine::MonoBehaviour {
    LUMORA_OBJECT(ZoomHand, engine::MonoBehaviour)
public:
    engine::Ref<ItemFind> target;
    engine::Ref<engine::GameObject> handZoom;
    engine::Ref<engine::GameObject> handPickItem;

    // Places the hand on the item and shows it.
    void SetTargetItem(ItemFind* itemFind);
    [[nodiscard]] ItemFind* Item() const { return target.Get(); }

    void Update() override;

private:
    void ApplyCounterScale();
    void FollowTarget();
};
