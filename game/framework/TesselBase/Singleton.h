#pragma once
#include "engine/core/Runtime.h"

namespace TesselBase::DesignPattern {

// One shared plain T for the current world, made on first use; it lives as long as the world,
// across every scene, and a new world starts with a fresh one.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static const char key = 0;  // one per T: names the world's slot
        return engine::Runtime::Current().SlotMade<T>(&key, [] { return T(); });
    }
};

}  // namespace TesselBase::DesignPattern
