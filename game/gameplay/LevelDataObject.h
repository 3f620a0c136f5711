#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
template <class T>
struct StructBuilder;
}

// One level as data. `level` names the template ("Level " + level; below 1000 normal, above 1000
// bonus); `id` is what the play order holds.
struct LevelDataObject {
    std::int32_t level = 0;
    std::int32_t id = 0;
    bool bonusLevel = false;
    engine::Ref<engine::Sprite> levelIcon;
    std::string levelTitle;
    std::string url;
    std::string urlIOS;

    static void LumoraFields(engine::StructBuilder<LevelDataObject>& b);
};
