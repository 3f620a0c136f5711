#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/WorldStatic.h"
#include "sdk/core/ServiceTask.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

// The live remote-configuration values the rest of the game reads. Each world (a run, a test)
// has its own, starting from the initial values; within a world the two lists are created once
// and only ever refilled in place, so a holder of either list sees every refill.
class FirebaseRemoteConfigManager {
public:
    static inline engine::WorldStatic<std::int32_t> interstitialCappingTime{30};
    static inline engine::WorldStatic<std::int32_t> interstitialStartLevel{0};
    static inline engine::WorldStatic<std::vector<std::int32_t>> levelRateGamePopUp;
    static inline engine::WorldStatic<std::vector<std::int32_t>> levelConfig;

    static constexpr std::string_view kDefaultPopupRateUsLevel = "5,10,15,20,25,30,35,40,45,50,55,60,65";
    static constexpr std::string_view kDefaultLevelConfig =
        "1, 2, 3, 4, 5, 1001, 6, 7, 8, 9, 10, 1002, 11, 12, 13, 14, 15, 1003, 16, 17, 18, 19, 20, 1004, "
        "21, 22, 23, 24, 25, 1005, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35";

    using ConfigValue = std::variant<std::int32_t, std::string>;
    // Keys with their built-in defaults, in the order they are registered with the service.
    using DefaultConfigs = std::vector<std::pair<std::string, ConfigValue>>;
    [[nodiscard]] static DefaultConfigs SetupDefaultConfigs();

    // The service's present value of a key as text: the activated fetched value, else the
    // registered default.
    using ValueSource = std::function<std::string(std::string_view key)>;

    // Copies the service's values into the static fields once the fetch-and-activate task has
    // ended. A list piece that is not a whole number stops the copy there (logged).
    static void SetupRemoteConfigs(bool fetchTaskEnded, const ValueSource& values);

    // The play order; an empty one (before the values arrive, offline, or after a copy that
    // stopped at its first piece) is refilled in place with the built-in default first.
    static std::vector<std::int32_t>& PlayOrder();

    // Registers the defaults with the remote-configuration service, then sets its settings
    // again unchanged; neither request is awaited.
    static void SetupDefaultConfigs(const DefaultConfigs& defaults);
    // Asks the service for fresh values; `fetchSuccessCallback` runs once a fetch has succeeded.
    void FetchData(std::function<void()> fetchSuccessCallback);
    void FetchComplete(const sdk::ServiceTask<>& fetchTask);
    // The copy, once the fetch-and-activate task has ended, from the service's present values.
    static void SetupRemoteConfigs(const sdk::ServiceTask<bool>& fetchTask);
    [[nodiscard]] static sdk::remoteconfig::ConfigValue GetValues(std::string_view key);

    std::function<void()> mFetchSuccessCallback;

    FirebaseRemoteConfigManager() = default;
    FirebaseRemoteConfigManager(const FirebaseRemoteConfigManager&) = delete;
    FirebaseRemoteConfigManager& operator=(const FirebaseRemoteConfigManager&) = delete;
    ~FirebaseRemoteConfigManager() { *aliveToken_ = false; }

private:
    // A fetch that ends after its manager has gone finds this false and does nothing.
    std::shared_ptr<bool> aliveToken_ = std::make_shared<bool>(true);
};
