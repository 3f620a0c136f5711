#include "game/screens/UIManager.h"

#include "engine/core/Reflection.h"

LUMORA_DEFINE_TYPE(UIManager, "UIManager") {}
