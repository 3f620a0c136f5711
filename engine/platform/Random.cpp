#include "engine/platform/Random.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace engine {
namespace {

class Xoshiro128 {
public:
    void Seed(uint64_t seed) noexcept {
        for (int i = 0; i < 4; i += 2) {
            uint64_t z = SplitMix64(seed);
            s_[i] = static_cast<uint32_t>(z);
            s_[i + 1] = static_cast<uint32_t>(z >> 32);
        }
        // xoshiro never leaves the all-zero state; splitmix64 makes it all but impossible, but
        // the guard costs nothing.
        if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
    }

    uint32_t Next() noexcept {
        uint32_t result = Rotl(s_[1] * 5, 7) * 9;
        uint32_t t = s_[1] << 9;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 11);
        return result;
    }

private:
    static uint32_t Rotl(uint32_t x, int k) noexcept { return (x << k) | (x >> (32 - k)); }
    static uint64_t SplitMix64(uint64_t& state) noexcept {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint32_t s_[4] = {};
};

std::mutex g_mutex;
Xoshiro128 g_generator;
bool g_seeded = false;

uint32_t NextLocked() {
    if (!g_seeded) {
        std::random_device entropy;
        g_generator.Seed((static_cast<uint64_t>(entropy()) << 32) | entropy());
        g_seeded = true;
    }
    return g_generator.Next();
}

// 2^24 evenly spaced floats from 0 to 1, both ends included; 24 bits is what a float holds
// exactly, and the division is exact IEEE arithmetic on every platform.
float UnitLocked() { return static_cast<float>(NextLocked() >> 8) / 16777215.0f; }

}  // namespace

void Random::InitState(int seed) {
    std::lock_guard lock(g_mutex);
    g_generator.Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
    g_seeded = true;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    std::lock_guard lock(g_mutex);
    // Lemire's multiply-and-reject: uniform without a division in the common case.
    uint64_t m = static_cast<uint64_t>(NextLocked()) * span;
    if (static_cast<uint32_t>(m) < span) {
        uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (static_cast<uint32_t>(m) < threshold) m = static_cast<uint64_t>(NextLocked()) * span;
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float Random::Range(float min, float max) {
    float t;
    {
        std::lock_guard lock(g_mutex);
        t = UnitLocked();
    }
    // Computed in double so that the span of two extreme floats cannot overflow; the clamp
    // keeps rounding from stepping past either end.
    double r = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    float lo = std::min(min, max), hi = std::max(min, max);
    return std::clamp(static_cast<float>(r), lo, hi);
}

float Random::value() {
    std::lock_guard lock(g_mutex);
    return UnitLocked();
}

}  // namespace engine
