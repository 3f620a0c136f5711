#pragma once
#include "engine/core/MonoBehaviour.h"

// Moves its object smoothly: a tenth of the step that `speed` and the frame time give.
class MoveController : public engine::MonoBehaviour {
    LUMORA_OBJECT(MoveController, engine::MonoBehaviour)
public:
    int speed = 0;

    virtual void Move(float x, float y, float z);
};
