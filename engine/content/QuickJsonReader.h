#pragma once
#include <cstddef>
#include <string_view>

#include "engine/core/JsonDocument.h"

namespace engine {

// A fast reader for well-formed documents within the reader's bounds. It builds exactly the values
// the general parser builds (as a JsonDocument), and gives up (returns false, `out` then holds partial work) on
// anything it is not sure of: a syntax error, a broken bound, a number it cannot convert exactly,
// a byte-order mark. The caller then reads the text again with the general parser, which names
// the fault; so this reader never has to produce an error message of its own.
class QuickJsonReader {
public:
    struct Bounds {
        int maxDepth;
        std::size_t maxValues;
        std::size_t maxStringBytes;
    };

    [[nodiscard]] static bool Read(std::string_view text, const Bounds& bounds, JsonDocument& out);
};

}  // namespace engine
