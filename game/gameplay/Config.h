#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// Fixed values of the game.
struct Config {
    static inline std::vector<std::int32_t> zoomConfig{100, 300, 1200, 8000, 66000};
    static constexpr std::string_view package_name = "com.lumora";
};
