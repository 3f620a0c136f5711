/*
 * Holds padding in whole pixels, with sums per axis and a memberwise comparison.
 */
#pragma once

namespace engine {

// Declared only, which is enough for the reference parameter below.
template <class T>
struct StructBuilder;

// Padding inside a rectangle, in pixels.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    [[nodiscard]] int horizontal() const noexcept { return left + right; }
    [[nodiscard]] int vertical() const noexcept { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
    static void LumoraFields(StructBuilder<RectOffset>& b);
};

}  // namespace engine
