#include "app/window/GameScreen.h"

#include <algorithm>
#include <cmath>

namespace lumora::window {

GameScreen GameScreen::ForOutput(int outputWidth, int outputHeight) noexcept {
    const double w = std::max(1, outputWidth), h = std::max(1, outputHeight);
    // Output pixels per game pixel: the smaller ratio keeps both design sides on the output.
    const double scale = std::min(w / kDesignWidth, h / kDesignHeight);
    GameScreen s;
    s.width = std::max(kDesignWidth, static_cast<int>(std::lround(w / scale)));
    s.height = std::max(kDesignHeight, static_cast<int>(std::lround(h / scale)));
    return s;
}

}  // namespace lumora::window
