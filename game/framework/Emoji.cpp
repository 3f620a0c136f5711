/*
 * Registers the marker type under its name, with no fields or methods.
 */
#include "game/framework/Emoji.h"

#include "engine/core/Reflection.h"

LUMORA_DEFINE_TYPE(Emoji, "Emoji") {}
