/*
 * Registers LoadingUI with the reflection system, exposing no fields of its own.
 */
#include "game/screens/LoadingUI.h"

#include "engine/core/Reflection.h"

LUMORA_DEFINE_TYPE(LoadingUI, "LoadingUI") {}
