#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "sdk/SdkThread.h"
#include "sdk/ads/AdProfile.h"
#include "sdk/ads/UserConsent.h"

namespace sdk {

class MobileAds;

enum class ScreenOrientation { Portrait, Landscape };
enum class AppState { Foreground, Background };
struct AdRequest {};
struct AdError {
    std::string message;
};
// A paid impression: an amount in micro-units of the currency.
struct AdValue {
    std::string currencyCode;
    std::int64_t valueMicros = 0;
};

// One loaded app-open ad of the simulated mobile-ads SDK. Its events come on the SDK's thread.
class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
public:
    struct Handlers {
        std::function<void()> closed;
        std::function<void(const AdError&)> failed;
        std::function<void()> opened;
        std::function<void()> impression;
        std::function<void(const AdValue&)> paid;
    };
    AppOpenAd(MobileAds& owner, std::string unit, bool personalised = false)
        : owner_(owner), unit_(std::move(unit)), personalised_(personalised) {}

    // Replaces the handlers; from any thread.
    void SetHandlers(Handlers handlers);
    // Main thread.
    void Show();
    [[nodiscard]] const std::string& unitId() const noexcept { return unit_; }
    // Chosen from the player's data: only when the player had agreed when the ad was requested.
    [[nodiscard]] bool personalised() const noexcept { return personalised_; }

private:
    friend class MobileAds;
    [[nodiscard]] Handlers Current() const;
    MobileAds& owner_;
    std::string unit_;
    bool personalised_ = false;
    mutable std::mutex lock_;
    Handlers handlers_;
};

// The simulated mobile-ads SDK of the current world, for app-open ads: initialisation, loads per
// unit id answered with an ad or an error, and the app-state notifier, which follows the
// application's pause events (paused: background). Calls come from the main thread; every
// completion and event comes on the SDK's thread.
class MobileAds final : public engine::RuntimeModule {
public:
    explicit MobileAds(engine::Runtime& world);
    ~MobileAds() override;

    [[nodiscard]] static MobileAds& Current();

    void SetProfile(const AdProfile& profile);
    [[nodiscard]] const AdProfile& profile() const noexcept { return profile_; }

    void Initialize(std::function<void()> onComplete);
    void SetiOSAppPauseOnBackground(bool on) { pauseOnBackground_ = on; }
    // The player's consent answer; applies to the loads requested from then on.
    void SetHasUserConsent(bool consent) noexcept { consent_ = consent ? UserConsent::Granted : UserConsent::Denied; }
    [[nodiscard]] UserConsent hasUserConsent() const noexcept { return consent_; }

    using LoadCompletion = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;
    void LoadAppOpenAd(const std::string& unit, ScreenOrientation orientation, AdRequest request, LoadCompletion done);

    int AddAppStateListener(std::function<void(AppState)> listener);
    void RemoveAppStateListener(int id);

    // The units the SDK was last asked to load (the newest kKeptRequests), for tests.
    static constexpr size_t kKeptRequests = 64;
    [[nodiscard]] const std::vector<std::string>& requestedUnits() const noexcept { return requested_; }
    [[nodiscard]] int showsStarted() const noexcept { return shows_; }
    [[nodiscard]] bool showing() const noexcept { return showing_; }
    [[nodiscard]] SdkThread& thread() noexcept { return *thread_; }

private:
    friend class AppOpenAd;
    void Show(const std::shared_ptr<AppOpenAd>& ad);
    [[nodiscard]] double Uniform();
    [[nodiscard]] double Now() const;

    engine::Runtime& world_;
    int hook_ = -1;
    AdProfile profile_;
    std::unique_ptr<SdkThread> thread_;
    std::uint64_t random_ = 1;
    std::size_t loadScript_ = 0, displayScript_ = 0;
    bool initializing_ = false, pauseOnBackground_ = false, showing_ = false;
    UserConsent consent_ = UserConsent::Unknown;
    int shows_ = 0;
    std::vector<std::string> requested_;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool watchingPause_ = false;
    mutable std::mutex listenersLock_;
    int nextListener_ = 0;
    std::map<int, std::function<void(AppState)>> appState_;
};

}  // namespace sdk
