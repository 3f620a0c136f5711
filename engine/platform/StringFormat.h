#pragma once
#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/platform/FormatError.h"

namespace engine {

// One argument of Format: a bool, an integer, a float, a double or a text (copied, so that a
// list of arguments can outlive the strings it was made from).
class FormatArg {
public:
    template <class T>
        requires std::same_as<T, bool>
    FormatArg(T value) : value_(value) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                 !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                 !std::same_as<T, char32_t>)
    FormatArg(T value) {
        if constexpr (std::is_signed_v<T>) value_ = static_cast<long long>(value);
        else value_ = static_cast<unsigned long long>(value);
    }
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(const char* text) : value_(std::string(text ? text : "")) {}
    FormatArg(std::string_view text) : value_(std::string(text)) {}
    FormatArg(const std::string& text) : value_(text) {}

    using Value = std::variant<bool, long long, unsigned long long, float, double, std::string>;
    [[nodiscard]] const Value& value() const noexcept { return value_; }

private:
    Value value_;
};

// Fills a composite format in the style of the game's texts: "{0}", "{1}", "{0} ({1})",
// "{0:D2}" (integer, at least two digits), "{0:F1}" (fixed, one decimal), "{0:N0}" (grouped
// thousands, no decimal), with "{{" and "}}" for literal braces. Numbers use the invariant
// culture: "." decimal point, "," group separator; bools read "True" and "False"; a plain
// float or double is the shortest text that reads back as the same value. Rounding is half away
// from zero on the value's exact decimal expansion. Throws FormatError for an unclosed or stray
// brace, an index beyond the arguments, or a specifier that is unknown or does not fit its
// argument.
[[nodiscard]] std::string Format(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
    requires(std::constructible_from<FormatArg, const Args&> && ...)
[[nodiscard]] std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return Format(format, std::span<const FormatArg>(list));
}

}  // namespace engine
