/*
 * Connects the popup's stack hooks to the static stack that the BaseScenes instances share.
 */
#include "game/framework/BackObj.h"

#include "engine/core/Reflection.h"
#include "game/framework/BaseScenes.h"

LUMORA_DEFINE_TYPE(BackObj, "BackObj") {
    t.Field("closeBtn", &BackObj::closeBtn);
    t.Field("popUpShow", &BackObj::popUpShow);
    t.Field("popUpHide", &BackObj::popUpHide);
    t.Field("allowBack", &BackObj::allowBack);
    t.Field("timeAnimClose", &BackObj::timeAnimClose);
    t.Method("DoOff", &BackObj::DoOff);
    t.Method("DoOffNotDelay", &BackObj::DoOffNotDelay);
    t.Method("ShowStack", &BackObj::ShowStack);
}

void BackObj::PushOnStack() { BaseScenes::AddNewBackObj(this); }
// Remove takes off the top entry, whichever popup that is, so popups must pop in reverse order of
// pushing.
void BackObj::PopStack() { BaseScenes::Remove(); }
