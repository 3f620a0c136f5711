/*
 * Puts spaces between the words of a camel-case name. The text is cut into units, each a run of
 * bytes with a lowercase flag, and two passes insert space units before the units are joined
 * again. The pass order matters, because the second pass works on the output of the first.
 */
#include "game/gameplay/StringUtility.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/platform/Utf8.h"

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// The lookup below is a binary search, so the ranges must be ascending and must not overlap.
constexpr Range kLowercase[] = {
#include "game/gameplay/LowercaseLetterRanges.inc"
};

bool IsLowercaseLetter(char32_t c) {
    const Range* end = std::end(kLowercase);
    // Finds the first range that starts after the character; only the range before it can hold the
    // character.
    const Range* r = std::upper_bound(std::begin(kLowercase), end, c,
                                      [](char32_t v, const Range& range) { return v < range.first; });
    return r != std::begin(kLowercase) && c <= (r - 1)->last;
}

// One character of the text: its bytes and whether it is a lowercase letter.
struct Unit {
    // Points into the caller's text, which must outlive the units; Join makes the copy.
    std::string_view bytes;
    bool lower;
};

std::vector<Unit> Split(std::string_view text) {
    std::vector<Unit> units;
    while (!text.empty()) {
        char32_t cp = 0;
        size_t len = engine::Utf8::Decode(text, cp);
        bool lower = len > 0 && IsLowercaseLetter(cp);
        // Undecodable input is taken one byte at a time, so the loop still advances.
        if (len == 0) len = 1;
        units.push_back({text.substr(0, len), lower});
        text.remove_prefix(len);
    }
    return units;
}

std::string Join(const std::vector<Unit>& units) {
    std::string out;
    for (const Unit& u : units) out += u.bytes;
    return out;
}

const Unit kSpace{" ", false};

// Left to right, matches never overlapping, as a regular-expression replace-all does.
std::vector<Unit> SpaceBeforeCapitalisedWord(const std::vector<Unit>& in) {
    std::vector<Unit> out;
    size_t i = 0;
    while (i < in.size()) {
        if (i + 2 < in.size() && !in[i].lower && !in[i + 1].lower && in[i + 2].lower) {
            out.insert(out.end(), {in[i], kSpace, in[i + 1], in[i + 2]});
            // The third unit is lowercase and cannot start a match, so skipping all three loses
            // none.
            i += 3;
        } else {
            out.push_back(in[i++]);
        }
    }
    return out;
}

std::vector<Unit> SpaceAfterLowercase(const std::vector<Unit>& in) {
    std::vector<Unit> out;
    size_t i = 0;
    while (i < in.size()) {
        if (i + 1 < in.size() && in[i].lower && !in[i + 1].lower) {
            out.insert(out.end(), {in[i], kSpace, in[i + 1]});
            i += 2;
        } else {
            out.push_back(in[i++]);
        }
    }
    return out;
}

}  // namespace

std::string StringUtility::SplitCamelCase(std::string_view text) {
    return Join(SpaceAfterLowercase(SpaceBeforeCapitalisedWord(Split(text))));
}
