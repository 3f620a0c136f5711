#pragma once
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// Strict reading of numbers typed by a person (command-line options): the whole text must be
// the number, with no sign other than a leading minus, no blanks and no exponent for whole
// numbers, so that "2.9", "1e10" or "nan" are refused instead of being cut or overflowing.
template <class Int>
    requires std::is_integral_v<Int>
[[nodiscard]] bool ParseWholeNumber(std::string_view text, Int& out) {
    Int value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    out = value;
    return true;
}

// A finite number above zero (a duration in seconds): "inf", "nan", "0" and "-1" are refused.
[[nodiscard]] inline bool ParsePositiveSeconds(std::string_view text, double& out) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    if (!std::isfinite(value) || value <= 0) return false;
    out = value;
    return true;
}

}  // namespace engine
