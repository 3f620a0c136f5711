#pragma once
#include "engine/async/Routine.h"

namespace Quenby {

// A locator service that outlives the reset run on every scene unload.
class IMultiSceneSingleton {
public:
    virtual ~IMultiSceneSingleton() = default;
    virtual engine::Routine HandleNewSceneLoaded() = 0;
};

}  // namespace Quenby
