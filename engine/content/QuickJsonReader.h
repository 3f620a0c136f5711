#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/JsonDocument.h"

namespace engine {

// A fast reader for well-formed documents within the reader's bounds. It builds exactly the values
// the general parser builds (as a JsonDocument), and gives up (returns false, `out` then holds partial work) on
// anything it is not sure of: a syntax error, a broken bound, a number it cannot convert exactly,
// a byte-order mark. The caller then reads the text again with the general parser, which names
// the fault; so this reader never has to produce an error message of its own.
//
// The one fault it does name is a broken bound in a text that is well formed up to that point:
// the general parser would stop at the same place with the same words, but only after building
// all it had read, a string of any length first. Naming it here keeps a hostile text from
// costing several times its size.
class QuickJsonReader {
public:
    struct Bounds {
        int maxDepth;
        std::size_t maxValues;
        std::size_t maxStringBytes;
    };
    // Where the text broke a bound ("$.objects[3].name") and which ("a string longer than ...").
    struct Broken {
        std::string path;
        std::string message;
    };

    // With `broken` given, a false result caused by a broken bound fills it in. When `out` keeps
    // `text` (JsonDocument::KeepText), strings without escapes point into it.
    [[nodiscard]] static bool Read(std::string_view text, const Bounds& bounds, JsonDocument& out,
                                   Broken* broken = nullptr);
};

}  // namespace engine
