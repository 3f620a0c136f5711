#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "app/window/Frontend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/testing/TestWorld.h"

namespace lumora_test {

// The window front end drawing a test world into an offscreen surface (software renderer, no
// display), with the shipped art. The target may be smaller than the game's screen; points are
// given in screen pixels (y up) and sampled where they land on the target.
class OffscreenFrontend {
public:
    OffscreenFrontend(engine::testing::TestWorld& world, int width = 270, int height = 480);

    lumora::window::OffscreenTarget& target() noexcept { return target_; }
    lumora::window::Frontend& frontend() noexcept { return *frontend_; }
    void Draw() { frontend_->Draw(); }

    // The target's colour (0xRRGGBB) under a screen point.
    [[nodiscard]] Uint32 At(engine::Vector2 screen) const;
    // Distinct colours over the whole target, sampling every `step` pixels.
    [[nodiscard]] int DistinctColours(int step = 4) const;
    // How many sampled pixels inside the screen rectangle of `go` change when it is hidden.
    [[nodiscard]] int ChangedWhenHidden(engine::GameObject& go, int step = 2);
    // The on-screen rectangle (screen pixels, y up) that a rect transform covers.
    [[nodiscard]] static engine::Rect ScreenRectOf(engine::GameObject& go);

private:
    engine::testing::TestWorld& world_;
    lumora::window::OffscreenTarget target_;
    std::unique_ptr<lumora::window::Frontend> frontend_;
};

}  // namespace lumora_test
