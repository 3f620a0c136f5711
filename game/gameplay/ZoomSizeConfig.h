#pragma once
#include <cstdint>

namespace engine {
template <class T>
struct StructBuilder;
}

// A zoom size for a picture of `layerAmount` layers.
struct ZoomSizeConfig {
    std::int32_t layerAmount = 0;
    std::int32_t zoomSizeValue = 0;

    static void LumoraFields(engine::StructBuilder<ZoomSizeConfig>& b);
};
