#pragma once
#include <string>
#include <string_view>

enum class ColorString { yellow = 0, green = 1, red = 2 };

// Rich-text colour wrappers for log lines and labels, and the sorting layer of the popup boxes.
class StringHelper {
public:
    static constexpr std::string_view LAYER_GUI_EFFECT = "GUI Effect";

    // The text inside a colour tag; a value outside the three colours leaves it bare.
    [[nodiscard]] static std::string StringColor(ColorString color, std::string_view str);
    // The text inside a colour tag whose value (a hexadecimal colour, say) stands in quotes.
    [[nodiscard]] static std::string StringColorHexan(std::string_view str, std::string_view hexan);
};
