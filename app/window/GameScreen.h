#pragma once

namespace lumora::window {

// The game's screen in its own pixels for an output (a window, a screenshot, a phone's screen)
// of a given size. The content is laid out for 1080 x 1920; the output's shape only ever adds to
// that, width on wider shapes (tablets, landscape) and height on taller phones, so that nothing
// laid out for the design width is cut off or squeezed on any shape. The output shows the game's
// screen scaled uniformly.
struct GameScreen {
    static constexpr int kDesignWidth = 1080;
    static constexpr int kDesignHeight = 1920;

    int width = kDesignWidth;
    int height = kDesignHeight;

    [[nodiscard]] static GameScreen ForOutput(int outputWidth, int outputHeight) noexcept;
};

}  // namespace lumora::window
