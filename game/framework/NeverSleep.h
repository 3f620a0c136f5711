#pragma once
#include "engine/core/MonoBehaviour.h"

namespace Quenby {

// Keeps the screen awake from its first frame.
class NeverSleep : public engine::MonoBehaviour {
    LUMORA_OBJECT(NeverSleep, engine::MonoBehaviour)
public:
    void Start() override;
};

}  // namespace Quenby
