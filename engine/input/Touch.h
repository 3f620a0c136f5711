#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in this frame. A finger lifted during the frame is still listed, with phase Ended.
struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};
    Vector2 pressPosition{};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
