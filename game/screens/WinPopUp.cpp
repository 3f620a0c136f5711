/*
 * Walks the animation list on each enable and restarts the entries that are set, skipping empty
 * ones.
 */
#include "game/screens/WinPopUp.h"

#include "engine/core/Reflection.h"

LUMORA_DEFINE_TYPE(WinPopUp, "WinPopUp") {
    t.Field("center", &WinPopUp::center);
    t.Field("panelAnimations", &WinPopUp::panelAnimations);
}

void WinPopUp::OnEnable() {
    for (auto& animation : panelAnimations)
        if (animation) animation->DORestart();
}
