#pragma once
#include "engine/core/Object.h"
#include "engine/core/TypeMacros.h"

namespace engine {

// A legacy animation clip: only its length and wrap matter without a renderer.
class AnimationClip final : public Object {
    LUMORA_OBJECT(AnimationClip, Object)
public:
    float length = 0;
    bool loop = false;
};

}  // namespace engine
