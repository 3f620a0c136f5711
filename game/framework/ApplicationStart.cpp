/*
 * Hooks into launch to register the message router, then clears router and locator whenever a
 * scene unloads. Control runs from the static hook registration through OnStartBeforeSceneLoad to
 * RegisterSceneEvent. RegisterServices is a separate path that polls connectivity through two
 * slots held by the current world.
 */
#include "game/framework/ApplicationStart.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/framework/MessageRouter.h"
#include "game/services/AppTrackingTransparency.h"

namespace Quenby {

// The bool exists only so that its initializer adds the hook during static initialization.
[[maybe_unused]] static const bool registeredStartupHook =
    engine::StartupHooks::AddBeforeSceneLoad(&ApplicationStart::OnStartBeforeSceneLoad);

void ApplicationStart::OnStartBeforeSceneLoad() { RegisterSceneEvent(); }

void ApplicationStart::RegisterSceneEvent() { RegisterSceneEvent(ServiceFactory::Instance()); }

void ApplicationStart::RegisterSceneEvent(ServiceFactory& services) {
    services.RegisterSingleton<MessageRouter>();
    engine::SceneManager::sceneUnloaded().Add([&services](engine::Scene) { ResetOnSceneUnload(services); });
}

void ApplicationStart::ResetOnSceneUnload(ServiceFactory& services) {
    // The router is resolved before the locator resets, because the reset may forget it.
    if (auto router = services.Resolve<MessageRouter>()) router->Reset();
    services.Reset();
}

bool ApplicationStart::IntenetAvaiable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Both belong to the current world: a poll started in one world never feeds the next.
std::shared_ptr<engine::Subject<bool>>& ApplicationStart::InternetSubject() {
    // Only the address of this static matters: it is the slot's key, distinct from the one in
    // internetObservable.
    static const char key = 0;
    return engine::Runtime::Current().SlotMade<std::shared_ptr<engine::Subject<bool>>>(
        &key, [] { return std::make_shared<engine::Subject<bool>>(); });
}

engine::Observable<bool>& ApplicationStart::internetObservable() {
    static const char key = 0;
    return engine::Runtime::Current().SlotMade<engine::Observable<bool>>(&key, [] { return engine::Observable<bool>(); });
}

void ApplicationStart::RegisterServices() {
    engine::Application::SetRunInBackground(true);
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetSleepTimeout(engine::Application::kNeverSleep);
    // Assigned before the subscriptions below, which would otherwise attach to the default-made
    // observable. The scheduler ignores time scale, so a paused game keeps polling.
    internetObservable() =
        engine::Observable<long long>::Interval(1.0, engine::Scheduler::MainThreadIgnoreTimeScale())
            .Select([](long long) { return IntenetAvaiable(); });
    auto subject = InternetSubject();
    // Samples of true, true, false reach the subject as true, false.
    internetObservable().DistinctUntilChanged().Subscribe([subject](bool online) { subject->OnNext(online); });
    // Offline samples are dropped before Timeout, so they cannot restart its 60 s wait. First ends
    // the chain at one online sample, so the service starts at most once per call.
    internetObservable()
        .Where([](bool online) { return online; })
        .Timeout(60.0, engine::Scheduler::MainThreadIgnoreTimeScale())
        .First()
        .Subscribe(
            [](bool) {
                engine::Log::Info("Internet Ready");
                RegisterService<ATT::AppTrackingTransparency>();
            },
            [](std::exception_ptr) { engine::Log::Error("Internet is not Ready"); });
}

}  // namespace Quenby
