#pragma once
#include <chrono>
#include <memory>

#include "game/ads/BaseAppOpenAds.h"

namespace sdk {
class AppOpenAd;
enum class AppState;
}  // namespace sdk

namespace Quenby::Ads {

// The app-open wrapper of the mobile-ads SDK: loads through three tiers of units, keeps the ad
// for four hours, and shows it when the app returns to the foreground.
class CustomAppOpenAdmob : public BaseAppOpenAds {
    LUMORA_OBJECT(CustomAppOpenAdmob, BaseAppOpenAds)
public:
    std::shared_ptr<sdk::AppOpenAd> ad;
    std::chrono::system_clock::time_point loadTime{};

    // The simulated vendor's published test unit for app-open ads.
    static constexpr const char* kTestUnitId = "sim-ad-pub-0000000000000000/0000000000";
    static constexpr double kExpiryHours = 4.0;

    void InitializeAds(const AppOpenAdvertiserSettings& settings, bool enableTestAd) override;
    [[nodiscard]] bool IsAppOpenAdAvailable() override;
    void LoadAppOpenAd(std::function<void()> actionLoadDone) override;
    bool ShowAppOpenAd(std::function<void()> AppOpenAdClosed) override;
    [[nodiscard]] bool IsShowingAd() override { return isShowingAd || showPending_; }
    void SetHasUserConsent(bool consent) override;
    void OnDestroy() override;

    [[nodiscard]] bool loading() const noexcept { return loading_; }

private:
    void InitComplete();
    void OnAppStateChanged(sdk::AppState state);
    void OnLoaded(int tier, std::shared_ptr<sdk::AppOpenAd> loaded, std::function<void()> actionLoadDone);
    void OnLoadFailed(int tier, const std::string& reason);
    void OnPresented();
    void OnDismissed();
    void OnFailedToPresent(const std::string& reason);
    void OnImpression();
    void OnPaid(const std::string& currency, long long micros);

    bool initializeCalled_ = false;
    bool loading_ = false;
    // Shown and not yet presented or failed: the same ad is not shown twice.
    bool showPending_ = false;
    int appStateListener_ = 0;
};

}  // namespace Quenby::Ads
