/*
 * Decodes one sequence at a time; the scanning and repairing functions step through text by the
 * length Decode returns, where 0 means a bad byte.
 */
#include "engine/platform/Utf8.h"

namespace engine {

std::size_t Utf8::Decode(std::string_view text, char32_t& cp) noexcept {
    if (text.empty()) return 0;
    auto c = static_cast<unsigned char>(text[0]);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    int extra;
    if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
    else return 0;
    // The lead byte and all its continuation bytes must be present before any is read.
    if (text.size() <= static_cast<std::size_t>(extra)) return 0;
    for (int k = 1; k <= extra; ++k) {
        auto cc = static_cast<unsigned char>(text[k]);
        if ((cc & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Indexed by the continuation count, the minimum rejects overlong forms: C0 80 decodes to 0,
    // below 0x80.
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return static_cast<std::size_t>(extra) + 1;
}

std::size_t Utf8::FirstInvalid(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::size_t n = Decode(text.substr(i), cp);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

std::string Utf8::ReplaceInvalid(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::size_t n = Decode(text.substr(i), cp);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Skips a single byte, so a cut-short E2 82 yields two replacement characters and
            // decoding resumes at the earliest possible place.
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace engine
