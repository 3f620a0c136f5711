#pragma once
#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// The wrong-tap countdown icon: its circle empties in game time over the lock, then it calls
// its completion and removes itself.
class BlockRaycastIcon : public engine::MonoBehaviour {
    LUMORA_OBJECT(BlockRaycastIcon, engine::MonoBehaviour)
public:
    engine::Ref<engine::Image> circle;
    float timeDelay = 0;
    float totalTime = 0;
    std::function<void()> actionComplete;

    void SetTimeDelay(float time, std::function<void()> complete);

    void Update() override;
};
