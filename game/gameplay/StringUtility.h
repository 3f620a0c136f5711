#pragma once
#include <string>
#include <string_view>

// Text helpers of the gameplay module.
struct StringUtility {
    // Spaces inserted between the words of a camel-case name ("HTMLParserError" gives
    // "HTML Parser Error"), by two replacements in turn: a non-lowercase character followed by
    // a non-lowercase and a lowercase one gets a space after the first; then a lowercase
    // character followed by a non-lowercase one gets a space between them. "Lowercase" is the
    // Unicode letter category Ll, decided per code point of the UTF-8 text; bytes that are not
    // valid UTF-8 pass through unchanged and count as non-lowercase.
    [[nodiscard]] static std::string SplitCamelCase(std::string_view text);
};
