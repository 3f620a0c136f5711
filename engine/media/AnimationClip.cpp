/*
 * Registers the clip's length and loop flag as fields for reflection.
 */
#include "engine/media/AnimationClip.h"

#include "engine/core/Reflection.h"

namespace engine {

LUMORA_DEFINE_TYPE(AnimationClip, "engine.AnimationClip") {
    t.Field("length", &AnimationClip::length);
    t.Field("loop", &AnimationClip::loop);
}

}  // namespace engine
