#pragma once
#include "game/framework/BackKeyScene.h"
#include "game/framework/Quenby/BackObj.h"

namespace Quenby {

// The twin back-key scene component, with a stack of its own; templates and scenes may carry it.
class BaseScene : public BackKeyScene<BackObj> {
    LUMORA_OBJECT(BaseScene, BackKeyScene<BackObj>)
};

}  // namespace Quenby
