/*
 * Registers the members of a level record with the engine's reflection, each under its own C++
 * name, so a new member needs a line here to be included.
 */
#include "game/gameplay/LevelDataObject.h"

#include "engine/core/Reflection.h"

void LevelDataObject::LumoraFields(engine::StructBuilder<LevelDataObject>& b) {
    b.Field("level", &LevelDataObject::level)
        .Field("id", &LevelDataObject::id)
        .Field("bonusLevel", &LevelDataObject::bonusLevel)
        .Field("levelIcon", &LevelDataObject::levelIcon)
        .Field("levelTitle", &LevelDataObject::levelTitle)
        .Field("url", &LevelDataObject::url)
        .Field("urlIOS", &LevelDataObject::urlIOS);
}
