#include "game/services/AppTrackingTransparency.h"

#include "engine/async/Task.h"
#include "engine/core/Reflection.h"

namespace Quenby::ATT {

LUMORA_DEFINE_TYPE(AppTrackingTransparency, "Quenby.ATT.AppTrackingTransparency") {}

namespace {
// Not tied to the component: the wait runs on the world's own frame loop.
engine::Task<> WaitOneFrame() {
    co_await engine::NextFrame{};
    ++AppTrackingTransparency::completedWaits;
}
}  // namespace

void AppTrackingTransparency::Initialize() { WaitOneFrame(); }

}  // namespace Quenby::ATT
