#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

// Covers the screen with a coloured overlay, hands over to the caller once it is covered (the
// caller loads the next scene) and uncovers it after a scene has loaded. One fade at a time.
class FadeLoadScene {
public:
    // True from the start of a fade until its overlay has faded out (in the current world).
    [[nodiscard]] static bool areWeFading();
    // `multiplier` is the alpha change per second of game time.
    static void Fade(const std::string& scene, engine::Color col, float multiplier, std::function<void()> actionComplete);
    static void DoneFading();
};
