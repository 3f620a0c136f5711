/*
 * Turns mouse movement into two successive rotations per frame, changing position and orientation
 * together.
 */
#include "game/gameplay/CameraMover.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

LUMORA_DEFINE_TYPE(CameraMover, "CameraMover") { t.Field("sensitivity", &CameraMover::sensitivity); }

namespace {
void RotateAround(engine::Transform* t, engine::Vector3 pivot, engine::Vector3 axis, float degrees) {
    // Applying one quaternion to both the offset from the pivot and the orientation keeps the
    // pivot at the same place in view.
    engine::Quaternion q = engine::Quaternion::AngleAxis(degrees, axis);
    t->SetPosition(pivot + q * (t->position() - pivot));
    t->SetRotation(q * t->rotation());
}
}  // namespace

void CameraMover::Update() {
    float h = engine::Input::GetAxis("Mouse X");
    float v = engine::Input::GetAxis("Mouse Y");
    engine::Transform* t = transform();
    // Awake makes player the camera's own object, so unless it is replaced the offset is zero and
    // this turn changes the orientation alone.
    engine::Vector3 pivot = player ? player->transform()->position() : t->position();
    RotateAround(t, pivot, {0, -1, 0}, h * sensitivity);
    // The axis is the camera's right side after the sideways turn above, so the order matters.
    RotateAround(t, {0, 0, 0}, t->rotation() * engine::Vector3{1, 0, 0}, v * sensitivity);
}
