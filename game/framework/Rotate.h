#pragma once
#include "engine/core/MonoBehaviour.h"

namespace Tarnwick {

// A spinner: turns its object clockwise about its own z axis by `speed` degrees every frame
// (per frame, not per second).
class Rotate : public engine::MonoBehaviour {
    LUMORA_OBJECT(Rotate, engine::MonoBehaviour)
public:
    float speed = 10;

    void LateUpdate() override;
};

}  // namespace Tarnwick
