#pragma once
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/platform/Log.h"

// Base of a scene's one-of-a-kind component: finds the T of the loaded scenes and caches it
// while its object lives. It never creates one.
template <class T>
class SingletonSceneObject : public engine::MonoBehaviour {
public:
    // The scene's T, or null with an error line each time none is loaded.
    static T* Instance() {
        if (!instance) instance = engine::Object::FindObjectOfType<T>();
        if (!instance) {
            engine::Log::Error(T::StaticType().FullName() + " == null");
            return nullptr;
        }
        return instance.Get();
    }

private:
    static inline engine::Ref<T> instance;
};
