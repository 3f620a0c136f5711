/*
 * Schedules a delayed callback as a tween, passing the time-scale choice on as its update mode.
 */
#include "engine/tween/DOVirtual.h"

#include "engine/tween/TweenManager.h"

namespace engine {

Tween DOVirtual::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    return TweenManager::Current().DelayedCall(delay, std::move(callback)).SetUpdate(ignoreTimeScale);
}

}  // namespace engine
