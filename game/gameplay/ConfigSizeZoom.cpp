/*
 * Exposes the zoom table to reflection and searches it in order for an exact layer count.
 */
#include "game/gameplay/ConfigSizeZoom.h"

#include "engine/core/Reflection.h"

LUMORA_DEFINE_TYPE(ConfigSizeZoom, "ConfigSizeZoom") {
    t.Field("zoomSizeConfigs", &ConfigSizeZoom::zoomSizeConfigs);
}

const ZoomSizeConfig* ConfigSizeZoom::GetZoomSizeConfig(std::int32_t layerAmount) const {
    // The result points into zoomSizeConfigs, so changing that vector can leave it dangling.
    for (const auto& entry : zoomSizeConfigs)
        if (entry.layerAmount == layerAmount) return &entry;
    return nullptr;
}
