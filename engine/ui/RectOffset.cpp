/*
 * Names the four sides for reflection, so that padding can be a field.
 */
#include "engine/ui/RectOffset.h"

#include "engine/core/Reflection.h"

namespace engine {

void RectOffset::LumoraFields(StructBuilder<RectOffset>& b) {
    b.Field("left", &RectOffset::left).Field("right", &RectOffset::right);
    b.Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
}

}  // namespace engine
