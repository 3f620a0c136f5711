#pragma once
#include <string>

#include "app/window/TextCache.h"

namespace engine {
class Text;
}

namespace lumora::window {

// The pixel size a label is drawn at, and whether its text lies inside its box at that size.
struct TextFit {
    int pixels = 0;
    bool fits = true;
};

// Sizes `shown` for the label `text` in a box of boxW x boxH target pixels, wrapped at the box's
// width, where one unit of the label's sizes is `scale` target pixels: its font size, or under
// best fit the largest size of its range that fits (the smallest of the range when none does).
// Measured through the text cache, so the sizes tried are the ones drawn.
[[nodiscard]] TextFit FitText(TextCache& cache, const engine::Text& text, const std::string& shown, int boxW, int boxH,
                              float scale, TextCache::Align align);

}  // namespace lumora::window
