#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/time/WallClock.h"
#include "sdk/core/ServiceTask.h"
#include "sdk/core/ServiceWorker.h"
#include "sdk/remoteconfig/ServerProfile.h"

namespace sdk::remoteconfig {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

struct ConfigValue {
    std::string StringValue;
    ValueSource Source = ValueSource::StaticValue;
    // The text read as a decimal 64-bit integer; 0 when it is not one.
    [[nodiscard]] std::int64_t LongValue() const;
};

struct ConfigInfo {
    engine::WallClock::TimePoint FetchTime{};
    sdk::remoteconfig::LastFetchStatus LastFetchStatus = sdk::remoteconfig::LastFetchStatus::Success;
    FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
    engine::WallClock::TimePoint ThrottledEndTime{};
};

struct ConfigSettings {
    std::uint64_t FetchTimeoutInMilliseconds = 30000;
    std::uint64_t MinimumFetchIntervalInMilliseconds = 12 * 60 * 60 * 1000;
    bool operator==(const ConfigSettings&) const = default;
};

// Time points as the service writes them in its texts: "2026-12-27 17:05:30Z".
[[nodiscard]] std::string TimeText(engine::WallClock::TimePoint at);

// The simulated remote-configuration service of one world. Requests are answered after the
// server's latency in unscaled world time, from the service's worker thread or inline, and
// report through tasks whose continuations run on the main thread.
class RemoteConfigService final : public engine::RuntimeModule {
public:
    using DefaultValue = std::variant<std::int64_t, double, bool, std::string>;

    explicit RemoteConfigService(engine::Runtime& world);
    ~RemoteConfigService() override;
    [[nodiscard]] static RemoteConfigService& Current();

    // The server this world talks to (from the runner's choice; tests replace it).
    void SetServer(ServerProfile profile);
    [[nodiscard]] const ServerProfile& server() const noexcept { return server_; }

    ServiceTask<> SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults);
    [[nodiscard]] sdk::remoteconfig::ConfigSettings GetConfigSettings() const;
    ServiceTask<> SetConfigSettingsAsync(const sdk::remoteconfig::ConfigSettings& settings);

    // Fetches unless a successful fetch is younger than the cache expiration.
    ServiceTask<> FetchAsync(double cacheExpirationSeconds);
    // A fetch under the minimum fetch interval, then activation; true when new values went live.
    ServiceTask<bool> FetchAndActivateAsync();
    ServiceTask<bool> ActivateAsync();

    [[nodiscard]] ConfigValue GetValue(std::string_view key) const;
    [[nodiscard]] ConfigInfo Info() const;
    // Requests that reached the server (tests).
    [[nodiscard]] int ServerFetches() const;

private:
    // What the world looked like when a request fell due: read on the main thread, so the
    // service's thread never touches engine state.
    struct Moment {
        bool offline = false;
        engine::WallClock::TimePoint now{};
    };
    struct Request {
        double due;
        std::function<void(const Moment&)> answer;
    };
    void Schedule(std::function<void(const Moment&)> answer);
    void RunDue();
    // Answers a fetch on the service's side; true when it succeeded.
    bool AnswerFetch(const Moment& at, double cacheExpirationSeconds, std::string& error);
    bool Activate();

    engine::Runtime& world_;
    int hook_ = -1;
    int barrier_ = -1;
    ServerProfile server_;
    std::vector<Request> requests_;  // main thread only

    mutable std::mutex mutex_;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    bool fetchedPending_ = false;
    bool everFetched_ = false;
    sdk::remoteconfig::ConfigSettings settings_;
    ConfigInfo info_;
    int serverFetches_ = 0;
    ServiceWorker worker_;
};

}  // namespace sdk::remoteconfig
