#pragma once
#include "engine/core/MonoBehaviour.h"

// Marks a picture layer in level content; it has no behaviour.
class LevelLayer : public engine::MonoBehaviour {
    LUMORA_OBJECT(LevelLayer, engine::MonoBehaviour)
};
