/*
 * MoveToPoint measures the distance, turns it into seconds through FlightTime, and either tweens
 * the object or places it at the target directly.
 */
#include "game/gameplay/SnowMissile.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

LUMORA_DEFINE_TYPE(SnowMissile, "SnowMissile") { t.Field("moveDuration", &SnowMissile::moveDuration); }

float SnowMissile::FlightTime(float distance) const noexcept {
    // The negated test also catches NaN, which `moveDuration <= 0` would let through.
    if (!(moveDuration > 0)) return 0;
    // 20 units at a factor of 2 take (20 / 10) / 2 = 1 second.
    return (distance / 10) / moveDuration;
}

void SnowMissile::MoveToPoint(engine::Vector3 endPoint, std::function<void()> actionComplete) {
    const float distance = engine::Vector3::Distance(transform()->position(), endPoint);
    const float seconds = FlightTime(distance);
    if (seconds <= 0) {
        transform()->SetPosition(endPoint);
        // Here the callback runs before MoveToPoint returns.
        if (actionComplete) actionComplete();
        return;
    }
    flight_ = engine::DOMove(transform(), endPoint, seconds).OnComplete([done = std::move(actionComplete)] {
        if (done) done();
    });
}
