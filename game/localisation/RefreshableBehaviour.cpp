/*
 * Registers RefreshableBehaviour with reflection, exposing no fields or methods itself.
 */
#include "game/localisation/RefreshableBehaviour.h"

#include "engine/core/Reflection.h"

LUMORA_DEFINE_TYPE(RefreshableBehaviour, "RefreshableBehaviour") {}
