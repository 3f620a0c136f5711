#pragma once
#include <cstdint>

namespace engine {

// The game's one random generator. The algorithm (xoshiro128**, seeded through splitmix64) and
// the mapping to ranges are fixed here rather than taken from the standard library, whose
// distributions differ between implementations, so a seed gives the same sequence everywhere.
// Until InitState is called the seed comes from the system's entropy source.
class Random {
public:
    static void InitState(int seed);
    // An integer in [min, max); min when max <= min.
    [[nodiscard]] static int Range(int min, int max);
    // A float in [min, max] (either order).
    [[nodiscard]] static float Range(float min, float max);
    // A float in [0, 1].
    [[nodiscard]] static float value();
};

}  // namespace engine
