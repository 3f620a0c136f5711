#pragma once
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/IMultiSceneSingleton.h"
#include "game/framework/TypeFullName.h"

namespace Quenby {

// A service locator keyed by type: singletons (one instance, made on the first resolve) and
// transients (a new instance on every resolve). Plain instances are shared with the caller;
// component instances belong to their scene, so a resolved component must not be kept.
class ServiceFactory {
public:
    static ServiceFactory& Instance();

    template <class T>
    void RegisterSingleton() {
        RegisterSingleton<T, T>();
    }

    template <class TAbstract, class TConcrete>
    void RegisterSingleton() {
        static_assert(std::is_base_of_v<TAbstract, TConcrete> || std::is_same_v<TAbstract, TConcrete>);
        singletons.insert_or_assign(typeid(TAbstract), Registration{typeid(TConcrete), &Create<TAbstract, TConcrete>});
    }

    // Registers the given plain instance as the singleton of its type.
    template <class TConcrete>
        requires(!std::is_base_of_v<engine::Component, TConcrete>)
    void RegisterSingleton(std::shared_ptr<TConcrete> instance) {
        RegisterSingleton<TConcrete, TConcrete>();
        if (instance) singletonInstances.insert_or_assign(typeid(TConcrete), Wrap<TConcrete, TConcrete>(std::move(instance)));
        else singletonInstances.erase(typeid(TConcrete));
    }

    // Registers the given component as the singleton of its type.
    template <class TConcrete>
        requires std::is_base_of_v<engine::Component, TConcrete>
    void RegisterSingleton(TConcrete* instance) {
        RegisterSingleton<TConcrete, TConcrete>();
        if (instance) singletonInstances.insert_or_assign(typeid(TConcrete), Wrap<TConcrete, TConcrete>(instance));
        else singletonInstances.erase(typeid(TConcrete));
    }

    template <class TAbstract, class TConcrete>
    void RegisterTransient() {
        static_assert(std::is_base_of_v<TAbstract, TConcrete> || std::is_same_v<TAbstract, TConcrete>);
        transients.insert_or_assign(typeid(TAbstract), Registration{typeid(TConcrete), &Create<TAbstract, TConcrete>});
    }

    // The instance for T, or null when T is not registered (or, with onlyExisting, when its
    // singleton has not been made yet).
    template <class T>
    std::shared_ptr<T> Resolve(bool onlyExisting = false) {
        auto key = std::type_index(typeid(T));
        if (auto it = singletons.find(key); it != singletons.end()) {
            auto stored = singletonInstances.find(key);
            // A component instance whose object is gone counts as not made.
            if (stored != singletonInstances.end() && !stored->second.Get()) {
                singletonInstances.erase(stored);
                stored = singletonInstances.end();
            }
            if (stored == singletonInstances.end()) {
                if (onlyExisting) return nullptr;
                Stored made = it->second.create(TypeFullName<T>() + " (singleton)");
                if (!made.Get()) return nullptr;
                stored = singletonInstances.emplace(key, std::move(made)).first;
                // The routine is only asked for, never run, as the locator has nowhere to run it.
                if (IMultiSceneSingleton* multi = stored->second.multi()) (void)multi->HandleNewSceneLoaded();
            }
            return As<T>(stored->second);
        }
        if (auto it = transients.find(key); it != transients.end()) {
            Stored made = it->second.create(TypeFullName<T>());
            return As<T>(made);
        }
        return nullptr;
    }

    // Forgets every registration and instance except live multi-scene instances.
    void Reset();

    [[nodiscard]] bool IsEmpty() const noexcept { return singletons.empty() && transients.empty(); }

    // Starts the routine of each stored multi-scene instance that is a live scripted component.
    void HandleNewSceneLoaded();

private:
    struct Stored {
        std::shared_ptr<void> plain;              // a plain instance, as its service type
        engine::Ref<engine::Component> component;  // a component instance
        std::function<void*(engine::Component*)> componentAsService;
        std::function<IMultiSceneSingleton*()> multi;
        std::type_index runtimeType = typeid(void);

        [[nodiscard]] void* Get() const {
            if (plain) return plain.get();
            engine::Component* c = component.Get();
            return c ? componentAsService(c) : nullptr;
        }
    };
    struct Registration {
        std::type_index concrete;
        Stored (*create)(const std::string& objectName) = nullptr;
    };

    template <class TAbstract, class TConcrete>
    static Stored Wrap(std::shared_ptr<TConcrete> instance) {
        Stored s;
        TConcrete* raw = instance.get();
        s.runtimeType = RuntimeType(raw);
        s.plain = std::static_pointer_cast<TAbstract>(instance);
        s.multi = [raw]() -> IMultiSceneSingleton* { return AsMulti(raw); };
        return s;
    }

    template <class TAbstract, class TConcrete>
    static Stored Wrap(TConcrete* instance) {
        Stored s;
        s.runtimeType = RuntimeType(instance);
        s.component = instance;
        s.componentAsService = [](engine::Component* c) -> void* {
            return static_cast<TAbstract*>(static_cast<TConcrete*>(c));
        };
        engine::Ref<engine::Component> ref(instance);
        s.multi = [ref]() -> IMultiSceneSingleton* {
            engine::Component* c = ref.Get();
            return c ? AsMulti(static_cast<TConcrete*>(c)) : nullptr;
        };
        return s;
    }

    template <class TAbstract, class TConcrete>
    static Stored Create(const std::string& objectName) {
        if constexpr (std::is_base_of_v<engine::Component, TConcrete>) {
            engine::GameObject* go = engine::GameObject::Create(objectName);
            return Wrap<TAbstract, TConcrete>(go->AddComponent<TConcrete>());
        } else {
            return Wrap<TAbstract, TConcrete>(std::make_shared<TConcrete>());
        }
    }

    template <class C>
    static IMultiSceneSingleton* AsMulti(C* instance) {
        if constexpr (std::is_base_of_v<IMultiSceneSingleton, C>) return instance;
        else if constexpr (std::is_polymorphic_v<C>) return dynamic_cast<IMultiSceneSingleton*>(instance);
        else return nullptr;
    }

    template <class C>
    static std::type_index RuntimeType(C* instance) {
        if constexpr (std::is_polymorphic_v<C>) return typeid(*instance);
        else return typeid(C);
    }

    template <class T>
    static std::shared_ptr<T> As(const Stored& s) {
        if (s.plain) return std::static_pointer_cast<T>(s.plain);
        // Components are owned by their scene: the handle shares no ownership.
        return std::shared_ptr<T>(std::shared_ptr<void>(), static_cast<T*>(s.Get()));
    }

    std::map<std::type_index, Registration> singletons;
    std::map<std::type_index, Registration> transients;
    std::map<std::type_index, Stored> singletonInstances;
};

}  // namespace Quenby
