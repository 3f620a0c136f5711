/*
 * Splits camel-case text in stages. Split decodes the UTF-8 into units that carry their bytes and
 * a lowercase flag, two passes insert space units by looking at the flags alone, and Join
 * concatenates the bytes. The units are views into the caller's text, so that text must outlive
 * them.
 */
#include "game/gameplay/StringUtility.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

constexpr Range kLowercase[] = {
#include "game/gameplay/LowercaseLetterRanges.inc"
};

bool IsLowercaseLetter(char32_t c) {
    const Range* end = std::end(kLowercase);
    // The search needs ranges sorted by `first` and not overlapping. It finds the first range
    // starting beyond `c`, so only the one before it can contain `c`; if there is none before it,
    // `c` lies below the whole table.
    const Range* r = std::upper_bound(std::begin(kLowercase), end, c,
                                      [](char32_t v, const Range& range) { return v < range.first; });
    return r != std::begin(kLowercase) && c <= (r - 1)->last;
}

// One character of the text: its bytes and whether it is a lowercase letter.
struct Unit {
    // Points into the input text, or at a literal for the inserted space; nothing is copied until
    // Join.
    std::string_view bytes;
    bool lower;
};

// Length of the well-formed UTF-8 sequence at the start of `s` and its code point; 0 when the
// bytes there are not one (overlong, surrogate, out of range or cut short).
size_t DecodeOne(std::string_view s, char32_t& cp) {
    // Reads the first byte unchecked, so `s` must not be empty; the loop in Split ensures that.
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    else return 0;
    if (s.size() < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and gives (3 << 6) | 0x29 =
        // 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // `min` is the smallest code point that needs this length, so C0 80, which decodes to 0, is
    // refused as overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

std::vector<Unit> Split(std::string_view text) {
    std::vector<Unit> units;
    while (!text.empty()) {
        char32_t cp = 0;
        size_t len = DecodeOne(text, cp);
        bool lower = len > 0 && IsLowercaseLetter(cp);
        // An undecodable byte becomes a unit of its own, which keeps the loop advancing and the
        // byte in the output.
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
        // In "HTMLParser" the first match is L, P, a, giving "HTML Parser". All three units are
        // consumed, so none can start another match.
        if (i + 2 < in.size() && !in[i].lower && !in[i + 1].lower && in[i + 2].lower) {
            out.insert(out.end(), {in[i], kSpace, in[i + 1], in[i + 2]});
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
        // In "parserError" the pair r, E matches and becomes "r E". Digits and punctuation count
        // as non-lowercase too, so "a1" becomes "a 1".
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
