/*
 * Static accessors that forward to the current runtime, so callers need no runtime of their own.
 * Prefer the double forms in long sessions: past 262144 s neighbouring floats are 1/32 s apart,
 * more than a 1/60 s frame, so small differences between two readings are lost.
 */
#include "engine/time/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

float Time::deltaTime() { return static_cast<float>(Runtime::Current().deltaTime()); }
float Time::time() { return static_cast<float>(Runtime::Current().time()); }
float Time::unscaledDeltaTime() { return static_cast<float>(Runtime::Current().unscaledDeltaTime()); }
float Time::unscaledTime() { return static_cast<float>(Runtime::Current().unscaledTime()); }
float Time::realtimeSinceStartup() { return static_cast<float>(Runtime::Current().realtime()); }
double Time::timeAsDouble() { return Runtime::Current().time(); }
double Time::unscaledTimeAsDouble() { return Runtime::Current().unscaledTime(); }
double Time::realtimeAsDouble() { return Runtime::Current().realtime(); }
long long Time::frameCount() { return Runtime::Current().frameCount(); }
float Time::timeScale() { return Runtime::Current().timeScale(); }
void Time::SetTimeScale(float scale) { Runtime::Current().SetTimeScale(scale); }

}  // namespace engine
