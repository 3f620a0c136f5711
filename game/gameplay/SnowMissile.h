#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tween/Tween.h"

// The small particle that flies from a found item to its slot. Its flight time grows with the
// distance; `moveDuration` is a speed factor, so a larger value flies faster.
class SnowMissile : public engine::MonoBehaviour {
    LUMORA_OBJECT(SnowMissile, engine::MonoBehaviour)
public:
    float moveDuration = 0;

    // Flies to `endPoint` in game time, then calls `actionComplete` when given.
    void MoveToPoint(engine::Vector3 endPoint, std::function<void()> actionComplete);
    // Seconds a flight of `distance` world units takes; 0 when `moveDuration` is not positive,
    // so such a particle arrives at once instead of never.
    [[nodiscard]] float FlightTime(float distance) const noexcept;

private:
    engine::Tween flight_;
};
