/*
 * Registers the two fields by name, chained on the builder it is given.
 */
#include "game/gameplay/ZoomSizeConfig.h"

#include "engine/core/Reflection.h"

void ZoomSizeConfig::LumoraFields(engine::StructBuilder<ZoomSizeConfig>& b) {
    b.Field("layerAmount", &ZoomSizeConfig::layerAmount).Field("zoomSizeValue", &ZoomSizeConfig::zoomSizeValue);
}
