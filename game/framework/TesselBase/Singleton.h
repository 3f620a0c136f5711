#pragma once

namespace TesselBase::DesignPattern {

// One shared plain T, made on first use; it lives until the process ends, across every scene.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

}  // namespace TesselBase::DesignPattern
