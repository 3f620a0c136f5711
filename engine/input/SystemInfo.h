#pragma once
#include "engine/input/DeviceType.h"

namespace engine {

// Facts about the machine, as the runner reports them.
struct SystemInfo {
    [[nodiscard]] static DeviceType deviceType();
    static void SetDeviceType(DeviceType type);
};

}  // namespace engine
