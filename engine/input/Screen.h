#pragma once

namespace engine {

// The screen of the current world in pixels; the runner sets it (headless default 1080 x 1920).
struct Screen {
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    static void SetResolution(int width, int height);
};

}  // namespace engine
