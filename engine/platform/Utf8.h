#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Checks on UTF-8 text from outside (saved values, content tables): strict, so overlong forms,
// surrogates and code points above U+10FFFF count as bad.
class Utf8 {
public:
    // The length of the valid sequence at the start of `text`, with its code point in `cp`; 0
    // when the bytes there do not begin one (overlong, surrogate, out of range or cut short).
    [[nodiscard]] static std::size_t Decode(std::string_view text, char32_t& cp) noexcept;
    // The offset of the first byte that does not begin a valid sequence; npos for valid text.
    [[nodiscard]] static std::size_t FirstInvalid(std::string_view text) noexcept;
    [[nodiscard]] static bool IsValid(std::string_view text) noexcept { return FirstInvalid(text) == std::string_view::npos; }
    // The text with every bad byte replaced by U+FFFD, as a decoder reading it would show it.
    [[nodiscard]] static std::string ReplaceInvalid(std::string_view text);
};

}  // namespace engine
