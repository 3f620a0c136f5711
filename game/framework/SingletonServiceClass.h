#pragma once
#include "engine/core/Runtime.h"

namespace Quenby {

// One shared plain T for the current world, made the first time the class is reached in it and
// never replaced while the world lasts.
template <class T>
class SingletonServiceClass {
public:
    static T& Instance() {
        static const char key = 0;  // one per T: names the world's slot
        return engine::Runtime::Current().SlotMade<T>(&key, [] { return T(); });
    }
};

}  // namespace Quenby
