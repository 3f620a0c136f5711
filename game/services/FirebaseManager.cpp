/*
 * Brings up analytics first and remote configuration second, each step started from the one
 * before. Initialize asks for the dependency check, OnDependencies goes on only if the result is
 * Available, InitializeFirebase opens the gate and may start a fetch, and OnFetchSuccess tells the
 * rest of the game. The gate is isLoaded: while it is false, events and user properties go to
 * Dropped, which logs their names and keeps nothing to send later.
 */
#include "game/services/FirebaseManager.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"
#include "game/framework/GameMessages.h"
#include "game/framework/GameUtils.h"
#include "game/services/AnalyticsManager.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

namespace Quenby {

LUMORA_DEFINE_TYPE(FirebaseManager, "Quenby.FirebaseManager") {
    t.Field("enableRemoteConfig", &FirebaseManager::enableRemoteConfig);
}

void FirebaseManager::Initialize() {
    engine::Log::Info("Initialize " + StaticType().FullName());
    if (!firebaseRemoteConfigManager) firebaseRemoteConfigManager = std::make_unique<FirebaseRemoteConfigManager>();
    // The check may end after this object is gone, so the callback tests its Ref first.
    engine::Ref<FirebaseManager> self(this);
    sdk::analytics::AnalyticsService::Current().CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
        [self](sdk::ServiceTask<sdk::analytics::DependencyStatus> task) {
            if (!self) return;
            // A task without a result is taken as UnavailableOther, so it ends in the error
            // branch.
            self->OnDependencies(task.Result().value_or(sdk::analytics::DependencyStatus::UnavailableOther));
        });
}

void FirebaseManager::OnDependencies(sdk::analytics::DependencyStatus status) {
    dependencyStatus = status;
    if (status != sdk::analytics::DependencyStatus::Available) {
        engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                           sdk::analytics::DependencyStatusName(status));
        // Skips InitializeFirebase, so isLoaded is not set and events go on being dropped.
        return;
    }
    InitializeFirebase();
    // Has to follow InitializeFirebase. With isLoaded still false the property would be dropped,
    // yet the day would already be stored as counted, so a second call that day would not send it.
    AnalyticsManager::SetUserPropertyDayPlaying();
    engine::Log::Info(std::string("Firebase dependencyStatus: ") + sdk::analytics::DependencyStatusName(status));
}

void FirebaseManager::InitializeFirebase() {
    // Set before the test below, so analytics works with remote configuration switched off.
    isLoaded = true;
    if (!enableRemoteConfig) return;
    // The defaults are handed over before the fetch starts, so they are in place whatever comes of
    // it.
    FirebaseRemoteConfigManager::SetupDefaultConfigs(FirebaseRemoteConfigManager::SetupDefaultConfigs());
    engine::Ref<FirebaseManager> self(this);
    // Relies on the manager made in Initialize; with enableRemoteConfig on, this method must not
    // be called before it.
    firebaseRemoteConfigManager->FetchData([self] {
        if (self) self->OnFetchSuccess();
    });
}

void FirebaseManager::OnFetchSuccess() {
    engine::Log::Info("Fetch Success");
    // Set before the message is raised, so a listener that asks IsRemoteConfigReady gets true.
    remoteConfigReady_ = true;
    GameMessages::FirebaseMessage message;
    message.FirebaseMessageAction = FirebaseAction::Initialized;
    GameUtils::RaiseMessage(message);
    (void)sdk::remoteconfig::RemoteConfigService::Current().ActivateAsync();
}

void FirebaseManager::Dropped(std::string_view what, std::string_view name) {
    // The event is lost, but a developer can still see which one went.
    engine::Log::Info(std::string(what) + " IsFirebaseReady() = false: " + std::string(name) + " dropped");
}

void FirebaseManager::LogAnalyticsEvent(std::string_view eventName, std::vector<sdk::analytics::Parameter> parameters) {
    if (!isLoaded) return Dropped("LogAnalyticsEvent", eventName);
    sdk::analytics::AnalyticsService::Current().LogEvent(eventName, std::move(parameters));
}

void FirebaseManager::LogAnalyticsEvent(std::string_view eventName) {
    if (!isLoaded) return Dropped("LogAnalyticsEvent", eventName);
    sdk::analytics::AnalyticsService::Current().LogEvent(eventName);
}

void FirebaseManager::LogAnalyticsEvent(std::string_view eventName, std::string_view parameterName, double value) {
    if (!isLoaded) return Dropped("LogAnalyticsEvent", eventName);
    sdk::analytics::AnalyticsService::Current().LogEvent(eventName, parameterName, value);
}

void FirebaseManager::SetUserProperty(std::string_view propertyName, std::string_view property) {
    if (!isLoaded) return Dropped("SetUserProperty", propertyName);
    sdk::analytics::AnalyticsService::Current().SetUserProperty(propertyName, property);
}

// Makes the manager when needed, so it can be called before Initialize. Success here runs only the
// caller's callback: it neither sets remoteConfigReady_ nor raises the message.
void FirebaseManager::FetchData(std::function<void()> successCallback) {
    if (!firebaseRemoteConfigManager) firebaseRemoteConfigManager = std::make_unique<FirebaseRemoteConfigManager>();
    firebaseRemoteConfigManager->FetchData(std::move(successCallback));
}

std::string FirebaseManager::GetConfigValue(std::string_view key) {
    return FirebaseRemoteConfigManager::GetValues(key).StringValue;
}

}  // namespace Quenby
