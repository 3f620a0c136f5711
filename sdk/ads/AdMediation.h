#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "sdk/SdkThread.h"
#include "sdk/ads/AdProfile.h"
#include "sdk/ads/UserConsent.h"

namespace sdk {

enum class AdFormat { Interstitial, Rewarded, Banner };
enum class AdEventKind { Loaded, LoadFailed, Displayed, DisplayFailed, Hidden, Clicked, Expanded, RewardReceived, RevenuePaid };
enum class ErrorCode { NoFill, NetworkError, AdNotReady, FullscreenAdAlreadyShowing, DisplayFailed, NotInitialized };
enum class BannerPlacement { TopCenter, BottomCenter };

[[nodiscard]] const char* ErrorCodeName(ErrorCode code) noexcept;
[[nodiscard]] const char* AdFormatName(AdFormat format) noexcept;

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string placement;
    double revenue = 0;
    // Chosen for the player from their data; false unless the player agreed before the request.
    bool personalised = false;
    // Which showing of an ad the event belongs to, the same on every event of one show and
    // different for every show (0 on events of no show: loads, banners).
    std::uint64_t impression = 0;
};
struct ErrorInfo {
    ErrorCode code = ErrorCode::NoFill;
    std::string message;
};
struct Reward {
    std::string label;
    int amount = 0;
};
struct SdkConfiguration {
    std::string countryCode;
};
// One event of the SDK, with the unit id and either the ad's information or the error.
struct AdEvent {
    AdFormat format = AdFormat::Interstitial;
    AdEventKind kind = AdEventKind::Loaded;
    std::string adUnitId;
    AdInfo info;
    ErrorInfo error;
    Reward reward;
};

// The simulated ad-mediation SDK of the current world: interstitial, rewarded and banner ads
// for unit ids, answered after the profile's latencies with its fill and failures. Calls come
// from the main thread; the "initialised" notice and every ad event come on the SDK's thread.
class AdMediation final : public engine::RuntimeModule {
public:
    explicit AdMediation(engine::Runtime& world);
    ~AdMediation() override;

    [[nodiscard]] static AdMediation& Current();

    // Before InitializeSdk; replaces the SDK's thread.
    void SetProfile(const AdProfile& profile);
    [[nodiscard]] const AdProfile& profile() const noexcept { return profile_; }

    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    void SetUserId(std::string id) { userId_ = std::move(id); }
    [[nodiscard]] const std::string& userId() const noexcept { return userId_; }
    void InitializeSdk();
    [[nodiscard]] bool IsInitialized() const noexcept { return initialized_; }
    void ShowMediationDebugger() { debuggerShown_ = true; }
    void SetVerboseLogging(bool on) { verbose_ = on; }
    // The player's consent answer; may come before or after InitializeSdk and applies to the
    // requests made from then on.
    void SetHasUserConsent(bool consent) noexcept { consent_ = consent ? UserConsent::Granted : UserConsent::Denied; }
    [[nodiscard]] UserConsent hasUserConsent() const noexcept { return consent_; }

    using InitListener = std::function<void(const SdkConfiguration&)>;
    using EventListener = std::function<void(const AdEvent&)>;
    // Listeners may be added and removed from any thread; they are called on the SDK's thread.
    int OnSdkInitialized(InitListener listener);
    int Subscribe(AdFormat format, AdEventKind kind, EventListener listener);
    void Unsubscribe(int id);

    void LoadInterstitial(const std::string& unit) { Load(AdFormat::Interstitial, unit); }
    [[nodiscard]] bool IsInterstitialReady(const std::string& unit) const { return IsReady(AdFormat::Interstitial, unit); }
    void ShowInterstitial(const std::string& unit) { Show(AdFormat::Interstitial, unit); }
    void LoadRewardedAd(const std::string& unit) { Load(AdFormat::Rewarded, unit); }
    [[nodiscard]] bool IsRewardedAdReady(const std::string& unit) const { return IsReady(AdFormat::Rewarded, unit); }
    void ShowRewardedAd(const std::string& unit) { Show(AdFormat::Rewarded, unit); }

    void CreateBanner(const std::string& unit, BannerPlacement where);
    void SetBannerBackgroundColor(const std::string& unit, std::string colour);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    void DestroyBanner(const std::string& unit);

    // What the SDK was asked, for tests and the runner's summary.
    struct BannerState {
        bool exists = false;
        bool visible = false;
        BannerPlacement where = BannerPlacement::BottomCenter;
        std::string background;
    };
    [[nodiscard]] int loadsStarted(AdFormat format) const noexcept { return loads_[static_cast<int>(format)]; }
    [[nodiscard]] int showsStarted(AdFormat format) const noexcept { return shows_[static_cast<int>(format)]; }
    [[nodiscard]] bool fullscreenShowing() const noexcept { return showing_; }
    [[nodiscard]] const BannerState& banner() const noexcept { return banner_; }
    [[nodiscard]] const std::string& sdkKey() const noexcept { return sdkKey_; }
    [[nodiscard]] bool debuggerShown() const noexcept { return debuggerShown_; }
    [[nodiscard]] SdkThread& thread() noexcept { return *thread_; }

private:
    struct Unit {
        bool loading = false;
        bool ready = false;
    };
    void Load(AdFormat format, const std::string& unit);
    [[nodiscard]] bool IsReady(AdFormat format, const std::string& unit) const;
    void Show(AdFormat format, const std::string& unit);
    void BannerLoad(const std::string& unit);
    void Emit(double due, AdEvent event, std::function<bool()> atDue = nullptr);
    void Deliver(const AdEvent& event);
    [[nodiscard]] const AdFormatBehaviour& Behaviour(AdFormat format) const;
    [[nodiscard]] AdInfo InfoFor(AdFormat format, const std::string& unit) const;
    // Takes the next scripted word, else draws against the rate.
    [[nodiscard]] bool Draw(std::vector<std::string>& script, std::size_t& next, const char* yes, double rate);
    [[nodiscard]] double Uniform();
    [[nodiscard]] double Now() const;

    engine::Runtime& world_;
    int hook_ = -1;
    AdProfile profile_;
    std::unique_ptr<SdkThread> thread_;
    std::uint64_t random_ = 1;

    std::string sdkKey_, userId_;
    bool initializing_ = false, initialized_ = false, debuggerShown_ = false, verbose_ = false;
    UserConsent consent_ = UserConsent::Unknown;
    std::map<std::pair<AdFormat, std::string>, Unit> units_;
    std::size_t loadScript_[3] = {0, 0, 0};
    std::size_t displayScript_[3] = {0, 0, 0};
    int loads_[3] = {0, 0, 0};
    int shows_[3] = {0, 0, 0};
    std::uint64_t impressions_ = 0;
    bool showing_ = false;
    BannerState banner_;
    std::string bannerUnit_;
    int bannerGeneration_ = 0;

    mutable std::mutex listenersLock_;
    int nextListener_ = 0;
    std::map<int, InitListener> initListeners_;
    struct Subscription {
        AdFormat format;
        AdEventKind kind;
        EventListener listener;
    };
    std::map<int, Subscription> listeners_;
};

}  // namespace sdk
