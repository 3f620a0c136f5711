/*
 * Declares the start-up state and the calls that depend on it. Initialize only begins the work and
 * later steps run from callbacks, so both flags may still be false when it returns. The isLoaded
 * flag opens the way for events, and remoteConfigReady_ marks a finished start-up fetch.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/IService.h"
#include "game/framework/Singleton.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "sdk/analytics/AnalyticsService.h"

namespace Quenby {

// Starts the analytics and remote-configuration services once per run and is the analytics
// sink of the event catalogue: nothing is forwarded before the analytics service has started.
class FirebaseManager : public Quenby::Singleton<FirebaseManager>, public Quenby::IService {
    LUMORA_OBJECT(FirebaseManager, Quenby::Singleton<FirebaseManager>)
public:
    // When off, analytics starts alone and IsRemoteConfigReady stays false.
    bool enableRemoteConfig = false;
    bool isLoaded = false;
    // Starts as UnavailableOther, so until the check ends it reads the same as a failed one.
    sdk::analytics::DependencyStatus dependencyStatus = sdk::analytics::DependencyStatus::UnavailableOther;
    // Owned here and made by Initialize or FetchData, whichever runs first; the other then reuses
    // it.
    std::unique_ptr<FirebaseRemoteConfigManager> firebaseRemoteConfigManager;

    [[nodiscard]] bool IsRemoteConfigReady() const noexcept { return remoteConfigReady_; }

    void Initialize() override;
    void InitializeFirebase();

    void LogAnalyticsEvent(std::string_view eventName, std::vector<sdk::analytics::Parameter> parameters);
    void LogAnalyticsEvent(std::string_view eventName);
    void LogAnalyticsEvent(std::string_view eventName, std::string_view parameterName, double value);
    void SetUserProperty(std::string_view propertyName, std::string_view property);
    [[nodiscard]] bool IsFirebaseReady() const noexcept { return isLoaded; }

    void FetchData(std::function<void()> successCallback);
    [[nodiscard]] static std::string GetConfigValue(std::string_view key);

private:
    void OnDependencies(sdk::analytics::DependencyStatus status);
    void OnFetchSuccess();
    static void Dropped(std::string_view what, std::string_view name);

    bool remoteConfigReady_ = false;
};

}  // namespace Quenby
