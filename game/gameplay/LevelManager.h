#pragma once
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

// The component on the root of every level template; only the level's own values that the
// spawner reads so far.
class LevelManager : public engine::MonoBehaviour {
    LUMORA_OBJECT(LevelManager, engine::MonoBehaviour)
public:
    int zoomMaxValue = 0;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> viewTranform;
};
