/*
 * Holds a ray; GetPoint counts distance in multiples of the direction's length.
 */
#pragma once
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{};
    Vector3 direction{0, 0, 1};
    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
