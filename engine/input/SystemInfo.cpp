/*
 * Reads and writes the device type through the current runtime's InputState, keeping no state
 * here.
 */
#include "engine/input/SystemInfo.h"

#include "engine/input/InputState.h"

namespace engine {

DeviceType SystemInfo::deviceType() { return Runtime::Current().Module<InputState>().deviceType(); }
void SystemInfo::SetDeviceType(DeviceType type) { Runtime::Current().Module<InputState>().SetDeviceType(type); }

}  // namespace engine
