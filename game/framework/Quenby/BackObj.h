#pragma once
#include "game/framework/BackKeyPopup.h"

namespace Quenby {

// The twin back-key popup; it joins the stack of Quenby::BaseScene.
class BackObj : public BackKeyPopup {
    LUMORA_OBJECT(BackObj, BackKeyPopup)

protected:
    void PushOnStack() override;
    void PopStack() override;
};

}  // namespace Quenby
