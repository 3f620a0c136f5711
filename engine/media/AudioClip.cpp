/*
 * Registers the clip's length as its single reflected field.
 */
#include "engine/media/AudioClip.h"

#include "engine/core/Reflection.h"

namespace engine {

LUMORA_DEFINE_TYPE(AudioClip, "engine.AudioClip") { t.Field("length", &AudioClip::length); }

}  // namespace engine
