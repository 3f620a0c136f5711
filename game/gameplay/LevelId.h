#pragma once
#include <cstdint>

namespace engine {
template <class T>
struct StructBuilder;
}

// A level number with its id, as listed in the loading scene's editor list.
struct LevelId {
    std::int32_t level = 0;
    std::int32_t id = 0;

    static void LumoraFields(engine::StructBuilder<LevelId>& b);
};
