#pragma once

namespace Quenby {

// One shared plain T, made the first time the class is reached and never replaced.
template <class T>
class SingletonServiceClass {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

}  // namespace Quenby
