#pragma once
#include "engine/core/Object.h"
#include "engine/core/TypeMacros.h"

namespace engine {

// A sound asset: its name and length are what the game reads.
class AudioClip final : public Object {
    LUMORA_OBJECT(AudioClip, Object)
public:
    AudioClip() = default;
    explicit AudioClip(float seconds) : length(seconds) {}
    float length = 0;
};

}  // namespace engine
