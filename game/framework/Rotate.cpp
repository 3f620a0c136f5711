/*
 * Adds a small turn to the local rotation in each late update; at speed 10 a full turn takes 36
 * frames.
 */
#include "game/framework/Rotate.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace Tarnwick {

LUMORA_DEFINE_TYPE(Rotate, "Tarnwick.Rotate") { t.Field("speed", &Rotate::speed); }

void Rotate::LateUpdate() {
    transform()->SetLocalRotation(transform()->localRotation() * engine::Quaternion::Euler({0, 0, -speed}));
}

}  // namespace Tarnwick
