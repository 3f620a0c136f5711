#pragma once
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}
class ItemFind;
class ZoomHand;

// The component on the root of every level template: the level's own values and the list of
// the items of the level in play.
class LevelManager : public engine::MonoBehaviour {
    LUMORA_OBJECT(LevelManager, engine::MonoBehaviour)
public:
    int zoomMaxValue = 0;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> viewTranform;
    // The hint hand shown now, if any.
    engine::Ref<ZoomHand> currentHint;

    // The items of the level in play, in the order they woke; one list for the whole process.
    static inline std::vector<engine::Ref<ItemFind>> itemFinds;

    // Shows the hint hand on the item, replacing the one shown before.
    void TargetShowHint(ItemFind* itemFind);

    void OnDestroy() override;
};
