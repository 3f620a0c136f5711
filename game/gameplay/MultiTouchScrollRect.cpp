#include "game/gameplay/MultiTouchScrollRect.h"

#include "engine/core/Reflection.h"

LUMORA_DEFINE_TYPE(MultiTouchScrollRect, "MultiTouchScrollRect") {}
