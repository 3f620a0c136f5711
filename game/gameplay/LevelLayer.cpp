/*
 * Registers the layer marker type, which has no fields.
 */
#include "game/gameplay/LevelLayer.h"

#include "engine/core/Reflection.h"

LUMORA_DEFINE_TYPE(LevelLayer, "LevelLayer") {}
