/*
 * Carries the locator over scene changes: Reset drops registrations but keeps live multi-scene
 * singletons, and HandleNewSceneLoaded starts the routines of those that are components.
 */
#include "game/framework/ServiceFactory.h"

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Quenby {

ServiceFactory& ServiceFactory::Instance() {
    // One factory a world: a new world starts with no registrations.
    static const char key = 0;
    return engine::Runtime::Current().SlotMade<ServiceFactory>(&key, [] { return ServiceFactory(); });
}

void ServiceFactory::Reset() {
    std::vector<std::pair<std::type_index, std::pair<Stored, Registration>>> kept;
    for (auto& [type, stored] : singletonInstances) {
        if (!stored.Get() || !stored.multi || !stored.multi()) continue;
        auto registration = singletons.find(type);
        if (registration == singletons.end()) continue;
        // Copied out before the maps are cleared, as both the instance and its registration are
        // needed to put it back.
        kept.emplace_back(type, std::make_pair(stored, registration->second));
    }
    singletons.clear();
    transients.clear();
    singletonInstances.clear();
    for (auto& [type, entry] : kept) {
        Registration registration = entry.second;
        // The registration now names the instance's own type, while its create function stays the
        // same.
        registration.concrete = entry.first.runtimeType;
        singletons.insert_or_assign(type, registration);
        singletonInstances.insert_or_assign(type, std::move(entry.first));
    }
}

void ServiceFactory::HandleNewSceneLoaded() {
    // Gathered first, so a routine that registers or resolves services cannot change the map
    // during the walk. Plain instances are left out because the routine needs a MonoBehaviour to
    // start it.
    std::vector<engine::Ref<engine::Component>> components;
    for (auto& [type, stored] : singletonInstances)
        if (!stored.plain && stored.Get() && stored.multi && stored.multi()) components.push_back(stored.component);
    for (const auto& ref : components) {
        auto* behaviour = dynamic_cast<engine::MonoBehaviour*>(ref.Get());
        auto* multi = dynamic_cast<IMultiSceneSingleton*>(ref.Get());
        if (!behaviour || !multi) continue;
        behaviour->StartCoroutine(multi->HandleNewSceneLoaded());
    }
}

}  // namespace Quenby
