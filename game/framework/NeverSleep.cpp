/*
 * Sets the platform's sleep timeout to never; nothing here restores it, even on destruction.
 */
#include "game/framework/NeverSleep.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"

namespace Quenby {

LUMORA_DEFINE_TYPE(NeverSleep, "Quenby.NeverSleep") {}

void NeverSleep::Start() { engine::Application::SetSleepTimeout(engine::Application::kNeverSleep); }

}  // namespace Quenby
