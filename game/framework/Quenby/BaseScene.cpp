/*
 * Registers the scene component and its isLockEscape field for reflection.
 */
#include "game/framework/Quenby/BaseScene.h"

#include "engine/core/Reflection.h"

namespace Quenby {

LUMORA_DEFINE_TYPE(BaseScene, "Quenby.BaseScene") { t.Field("isLockEscape", &BaseScene::isLockEscape); }

}  // namespace Quenby
