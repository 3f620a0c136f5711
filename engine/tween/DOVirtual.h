#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens that drive no value.
struct DOVirtual {
    // Runs `callback` once `delay` seconds have passed, unscaled unless told otherwise. The
    // handle can kill it before then.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);
};

}  // namespace engine
