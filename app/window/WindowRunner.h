#pragma once
#include <optional>
#include <string>

#include "engine/runner/HeadlessRunner.h"
#include "engine/runner/RunOptions.h"

namespace lumora::window {

// How the front end shows the game: in a window, or drawn offscreen into a PNG.
struct WindowOptions {
    // A resizable portrait window, real clock, accelerated renderer with vsync where present,
    // software otherwise.
    bool window = false;
    // Offscreen (no display needed): runs the frame count on the manual clock and writes the
    // last frame to this PNG.
    std::optional<std::string> screenshot;
    // The window's or the screenshot's size (0: 540x960 for the window, 1080x1920 for a
    // screenshot); the game's screen follows its shape, at least the 1080 x 1920 the content is
    // laid out for (GameScreen).
    int width = 0, height = 0;

    [[nodiscard]] bool wanted() const noexcept { return window || screenshot.has_value(); }
};

// The front end's runs, beside the headless one. A driver (the player bot) plays in either; the
// window run ends when the window closes.
class WindowRunner {
public:
    static int Run(const engine::RunOptions& options, const WindowOptions& front,
                   engine::HeadlessRunner::Driver* driver = nullptr);
};

}  // namespace lumora::window
