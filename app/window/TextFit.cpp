#include "app/window/TextFit.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"

namespace lumora::window {

namespace {

// Rounding of the box to whole pixels may cost a text its last pixel.
constexpr int kSlack = 1;

int Pixels(int size, float scale) { return static_cast<int>(std::lround(static_cast<float>(size) * scale)); }

bool Fits(TextCache& cache, const std::string& shown, int pixels, int boxW, int boxH, TextCache::Align align) {
    const auto* e = cache.Get(shown, pixels, std::max(0, boxW), align);
    if (!e) return true;  // nothing is drawn, so nothing overflows
    return e->width <= boxW + kSlack && e->height <= boxH + kSlack;
}

}  // namespace

TextFit FitText(TextCache& cache, const engine::Text& text, const std::string& shown, int boxW, int boxH, float scale,
                TextCache::Align align) {
    if (!text.resizeTextForBestFit) {
        const int px = Pixels(text.fontSize, scale);
        return {px, shown.empty() || px < 2 || Fits(cache, shown, px, boxW, boxH, align)};
    }
    int lo = std::max(2, Pixels(text.resizeTextMinSize, scale));
    int hi = std::max(lo, Pixels(text.resizeTextMaxSize, scale));
    if (shown.empty() || Fits(cache, shown, hi, boxW, boxH, align)) return {hi, true};
    if (!Fits(cache, shown, lo, boxW, boxH, align)) return {lo, false};
    // lo fits and hi does not: the largest size that fits lies in between.
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (Fits(cache, shown, mid, boxW, boxH, align)) lo = mid;
        else hi = mid;
    }
    return {lo, true};
}

}  // namespace lumora::window
