#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "game/framework/IService.h"
#include "game/framework/ServiceFactory.h"
#include "game/framework/SingletonServiceClass.h"
#include "game/framework/TypeFullName.h"

namespace Quenby {

// Code that runs before anything else of the game.
class ApplicationStart {
public:
    // The runner calls this once per launch, after the world exists and before the first scene
    // is loaded, so before any component of that scene wakes.
    static void OnStartBeforeSceneLoad();

    // Registers the message router with the locator and subscribes the scene-unload reset.
    static void RegisterSceneEvent();
    // The same against a given locator, which must outlive the current world.
    static void RegisterSceneEvent(ServiceFactory& services);

    // What runs on every scene unload: the router loses its handlers and the locator forgets
    // everything that is not a multi-scene singleton.
    static void ResetOnSceneUnload(ServiceFactory& services);

    // The older start-up routine (no game path calls it): background running, 60 frames a
    // second, no screen sleep, then a 1 s connectivity poll whose first online sample within
    // 60 s starts the tracking-permission step.
    static void RegisterServices();
    [[nodiscard]] static bool IntenetAvaiable();
    static std::shared_ptr<engine::Subject<bool>>& InternetSubject();
    static engine::Observable<bool>& internetObservable();

    // Starts the shared plain service T and returns it.
    template <class T>
    static T& RegisterService() {
        static_assert(std::is_base_of_v<IService, T>);
        T& service = SingletonServiceClass<T>::Instance();
        service.Initialize();
        return service;
    }

    // A new persistent object carrying a fresh component T, named after T.
    template <class T>
    static T* RegisterComponentService() {
        engine::GameObject* go = engine::GameObject::Create();
        if (std::string name = TypeFullName<T>(); !name.empty()) go->SetName(name);
        engine::Object::DontDestroyOnLoad(go);
        return go->AddComponent<T>();
    }
};

}  // namespace Quenby
