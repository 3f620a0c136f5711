#pragma once

namespace engine {
template <class T>
struct StructBuilder;
}

// A closed range of floats, minimum then maximum.
struct MinMax {
    float min = 0;
    float max = 0;

    MinMax() = default;
    constexpr MinMax(float min, float max) noexcept : min(min), max(max) {}
    bool operator==(const MinMax&) const = default;
    static void LumoraFields(engine::StructBuilder<MinMax>& b);
};
