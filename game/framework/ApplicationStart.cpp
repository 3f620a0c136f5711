#include "game/framework/ApplicationStart.h"

#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "game/framework/MessageRouter.h"

namespace Quenby {

[[maybe_unused]] static const bool registeredStartupHook =
    engine::StartupHooks::AddBeforeSceneLoad(&ApplicationStart::OnStartBeforeSceneLoad);

void ApplicationStart::OnStartBeforeSceneLoad() { RegisterSceneEvent(); }

void ApplicationStart::RegisterSceneEvent() { RegisterSceneEvent(ServiceFactory::Instance()); }

void ApplicationStart::RegisterSceneEvent(ServiceFactory& services) {
    services.RegisterSingleton<MessageRouter>();
    engine::SceneManager::sceneUnloaded().Add([&services](engine::Scene) { ResetOnSceneUnload(services); });
}

void ApplicationStart::ResetOnSceneUnload(ServiceFactory& services) {
    if (auto router = services.Resolve<MessageRouter>()) router->Reset();
    services.Reset();
}

}  // namespace Quenby
