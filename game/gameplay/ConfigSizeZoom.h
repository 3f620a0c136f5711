#pragma once
#include <cstdint>
#include <vector>

#include "engine/content/DataAsset.h"
#include "game/gameplay/ZoomSizeConfig.h"

// Zoom sizes by layer count.
class ConfigSizeZoom : public engine::DataAsset {
    LUMORA_OBJECT(ConfigSizeZoom, engine::DataAsset)
public:
    std::vector<ZoomSizeConfig> zoomSizeConfigs;

    // The first entry for the count, or null: unlike the catalogue lookups there is no fallback.
    [[nodiscard]] const ZoomSizeConfig* GetZoomSizeConfig(std::int32_t layerAmount) const;
};
