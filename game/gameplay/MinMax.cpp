/*
 * Registers both bounds with reflection under their own names, minimum first.
 */
#include "game/gameplay/MinMax.h"

#include "engine/core/Reflection.h"

void MinMax::LumoraFields(engine::StructBuilder<MinMax>& b) {
    b.Field("min", &MinMax::min).Field("max", &MinMax::max);
}
