#pragma once
#include <mutex>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldStatic.h"
#include "engine/platform/Log.h"

namespace Quenby {

// Base of the service managers: the one T of the loaded scenes, or a new persistent one.
// Once any T has been destroyed (its scene unloaded, or the game quitting) Instance gives
// null until a T wakes again, so that shutdown never builds a fresh manager. That guard
// belongs to the world, so a new world (a relaunch, the next test) starts without it.
// A derived class that overrides Awake or OnDestroy must call these versions.
template <class T>
class Singleton : public engine::MonoBehaviour {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            engine::Log::Warning("[Singleton] Instance '" + FullName() +
                                 "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> lock(_lock);
        if (!_instance) {
            auto found = engine::Object::FindObjectsOfType<T>();
            _instance = found.empty() ? nullptr : found.front();
            if (found.size() > 1) {
                engine::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
            } else if (found.empty()) {
                engine::GameObject* singleton = engine::GameObject::Create("(singleton) " + FullName());
                _instance = singleton->AddComponent<T>();
                engine::Object::DontDestroyOnLoad(singleton);
                engine::Log::Info("[Singleton] An instance of " + FullName() + " is needed in the scene, so '" +
                                  singleton->ToString() + "' was created with DontDestroyOnLoad.");
            } else {
                engine::Log::Info("[Singleton] Using instance already created: " +
                                  found.front()->gameObject()->GetName());
            }
        }
        return _instance.Get();
    }

    [[nodiscard]] static bool IsExist() { return static_cast<bool>(_instance); }

    void Awake() override { applicationIsQuitting = false; }
    void OnDestroy() override { applicationIsQuitting = true; }

private:
    static std::string FullName() { return T::StaticType().FullName(); }

    static inline engine::Ref<T> _instance;
    // Recursive, so that a T whose Awake asks for Instance does not block its own creation.
    static inline std::recursive_mutex _lock;
    static inline engine::WorldStatic<bool> applicationIsQuitting{false};
};

}  // namespace Quenby
