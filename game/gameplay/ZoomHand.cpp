/*
 * Keeps a hand marker on one item of a scaled picture. SetTargetItem places and shows it; Update
 * then cancels the parent's scale, follows the item and uses its CanSeeItem to pick which of two
 * hands is visible.
 */
#include "game/gameplay/ZoomHand.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/gameplay/ItemFind.h"

LUMORA_DEFINE_TYPE(ZoomHand, "ZoomHand") {
    t.Field("target", &ZoomHand::target);
    t.Field("handZoom", &ZoomHand::handZoom);
    t.Field("handPickItem", &ZoomHand::handPickItem);
}

void ZoomHand::SetTargetItem(ItemFind* itemFind) {
    target = itemFind;
    // A null item leaves the hand where it stands, but the hand is still shown.
    if (itemFind) transform()->SetPosition(itemFind->transform()->position());
    ApplyCounterScale();
    gameObject()->SetActive(true);
}

void ZoomHand::Update() {
    ApplyCounterScale();
    FollowTarget();
}

void ZoomHand::ApplyCounterScale() {
    const engine::Transform* parent = transform()->parent();
    if (!parent) return;
    const engine::Vector3 s = parent->localScale();
    const float length = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
    // A picture scaled to nothing has no size to keep on screen.
    if (length <= 0) return;
    // A parent at (1, 1, 1) gives 0.577 and one at (2, 2, 2) gives 0.289, so parent times hand is
    // 0.577 both times. Scales above the direct parent are not counted.
    transform()->SetLocalScale(engine::Vector3{1, 1, 1} / length);
}

void ZoomHand::FollowTarget() {
    if (!target) return;
    transform()->SetPosition(target->transform()->position());
    const bool canTap = target->CanSeeItem();
    if (handZoom) handZoom->SetActive(!canTap);
    if (handPickItem) handPickItem->SetActive(canTap);
}
