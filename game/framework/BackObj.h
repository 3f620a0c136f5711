#pragma once
#include "game/framework/BackKeyPopup.h"

// The back-key popup that game code uses; it joins the stack of BaseScenes.
class BackObj : public BackKeyPopup {
    LUMORA_OBJECT(BackObj, BackKeyPopup)

protected:
    void PushOnStack() override;
    void PopStack() override;
};
