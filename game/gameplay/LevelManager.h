#pragma once
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}
class ItemFind;

// The component on the root of every level template: the level's own values and the list of
// the items of the level in play.
class LevelManager : public engine::MonoBehaviour {
    LUMORA_OBJECT(LevelManager, engine::MonoBehaviour)
public:
    int zoomMaxValue = 0;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> viewTranform;

    // The items of the level in play, in the order they woke; one list for the whole process.
    static inline std::vector<engine::Ref<ItemFind>> itemFinds;

    void OnDestroy() override;
};
