/*
 * Reads the position, scales the given direction by speed and frame time, and writes back a point
 * part of the way along.
 */
#include "game/gameplay/MoveController.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

LUMORA_DEFINE_TYPE(MoveController, "MoveController") { t.Field("speed", &MoveController::speed); }

void MoveController::Move(float x, float y, float z) {
    engine::Vector3 p = transform()->position();
    engine::Vector3 step = engine::Vector3{x, y, z} * (static_cast<float>(speed) * engine::Time::deltaTime());
    // With speed 5, a 0.02 s frame and x = 1, the step is 0.1 and the object moves 0.01.
    transform()->SetPosition(engine::Vector3::Lerp(p, p + step, 0.1f));
}
