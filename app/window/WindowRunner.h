#pragma once
#include "engine/runner/HeadlessRunner.h"

namespace lumora::window {

// The front end's runs, beside the headless one:
//   --window               a resizable portrait window (540x960 unless --size), real clock,
//                          accelerated renderer with vsync where present, software otherwise
//   --screenshot FILE      offscreen (no display needed): runs --frames N frames on the manual
//                          clock and writes the last one as PNG (1080x1920 unless --size)
//   --size WxH             the window's or the screenshot's size; the game's screen follows its
//                          shape, at least the 1080 x 1920 the content is laid out for (GameScreen)
// A driver (the player bot) plays in either; the window run ends when the window closes.
class WindowRunner {
public:
    // Whether the command line asks for the front end (--window or --screenshot).
    [[nodiscard]] static bool Wanted(int argc, const char* const* argv);
    static int Run(int argc, const char* const* argv, engine::HeadlessRunner::Driver* driver = nullptr);
};

}  // namespace lumora::window
