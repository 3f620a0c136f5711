/*
 * Connects the popup's stack hooks to the static stack of Quenby::BaseScene and registers its
 * fields and methods by name for reflection.
 */
#include "game/framework/Quenby/BackObj.h"

#include "engine/core/Reflection.h"
#include "game/framework/Quenby/BaseScene.h"

namespace Quenby {

LUMORA_DEFINE_TYPE(BackObj, "Quenby.BackObj") {
    t.Field("closeBtn", &BackObj::closeBtn);
    t.Field("popUpShow", &BackObj::popUpShow);
    t.Field("popUpHide", &BackObj::popUpHide);
    t.Field("allowBack", &BackObj::allowBack);
    t.Field("timeAnimClose", &BackObj::timeAnimClose);
    t.Method("DoOff", &BackObj::DoOff);
    t.Method("DoOffNotDelay", &BackObj::DoOffNotDelay);
    t.Method("ShowStack", &BackObj::ShowStack);
}

void BackObj::PushOnStack() { BaseScene::AddNewBackObj(this); }
// Remove is told no popup, so the stack itself decides which entry goes.
void BackObj::PopStack() { BaseScene::Remove(); }

}  // namespace Quenby
