/*
 * Registers the mask type under its name, without reflected fields.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/Reflection.h"

namespace engine {

LUMORA_DEFINE_TYPE(RectMask2D, "engine.RectMask2D") {}

}  // namespace engine
