/*
 * Registers both members of a level and id pair for reflection.
 */
#include "game/gameplay/LevelId.h"

#include "engine/core/Reflection.h"

void LevelId::LumoraFields(engine::StructBuilder<LevelId>& b) {
    b.Field("level", &LevelId::level).Field("id", &LevelId::id);
}
