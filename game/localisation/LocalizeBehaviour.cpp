/*
 * Registers LocalizeBehaviour with reflection, exposing no fields or methods itself.
 */
#include "game/localisation/LocalizeBehaviour.h"

#include "engine/core/Reflection.h"

LUMORA_DEFINE_TYPE(LocalizeBehaviour, "LocalizeBehaviour") {}
