/*
 * Builds rich-text colour tags by plain concatenation: the text and the hexan value go in exactly
 * as given, unescaped and unchecked, so any tags already inside the text stay in the result.
 */
#include "game/framework/StringHelper.h"

std::string StringHelper::StringColor(ColorString color, std::string_view str) {
    const char* name = nullptr;
    switch (color) {
        case ColorString::yellow: name = "yellow"; break;
        case ColorString::green: name = "green"; break;
        case ColorString::red: name = "red"; break;
    }
    if (!name) return std::string(str);
    return "<color=" + std::string(name) + ">" + std::string(str) + "</color>";
}

std::string StringHelper::StringColorHexan(std::string_view str, std::string_view hexan) {
    return "<color=\"" + std::string(hexan) + "\">" + std::string(str) + "</color>";
}
