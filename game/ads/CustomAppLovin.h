#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "game/ads/BaseAds.h"
#include "game/ads/ImpressionData.h"

namespace sdk {
struct AdEvent;
struct SdkConfiguration;
enum class AdFormat;
enum class AdEventKind;
}  // namespace sdk

namespace Quenby::Ads {

// The ad-mediation wrapper: interstitials under the capping interval, rewarded videos and the
// banner, each loaded ahead with a bounded back-off; full-screen ads pause the game. Every SDK
// callback is carried over to the main thread before it touches anything.
class CustomAppLovin : public BaseAds {
    LUMORA_OBJECT(CustomAppLovin, BaseAds)
public:
    bool rewardedVideoCompleted = false;
    bool enableDebugger = false;

    void InitializeAds(const std::vector<AdvertiserSettings>& PlatformSettings, bool enableTestAd, bool enableDebugger,
                       bool enableConsent) override;
    [[nodiscard]] bool IsRewardVideoAvailable() override;
    bool ShowRewardVideo(std::function<void(bool)> CompleteMethod, const std::string& Placement) override;
    [[nodiscard]] bool IsInterstitialAvailable() override;
    bool ShowInterstitial(std::function<void()> InterstitialClosed, const std::string& Placement, bool showLoading,
                          bool autoDisableLoading) override;
    [[nodiscard]] bool IsBannerAvailable() override { return true; }
    void ShowBanner(BannerPosition position, BannerType bannerType,
                    std::function<void(bool, BannerPosition, BannerType)> DisplayResult) override;
    void HideBanner() override;
    void SetHasUserConsent(bool consent) override;

    void LoadInterstitial();
    void LoadRewardedVideo();
    void OnApplicationFocus(bool focus) override;
    void OnDestroy() override;

    // Back-off before the reload that follows the n-th failed load in a row: 2^min(6, n) s.
    [[nodiscard]] static double RetryDelay(int failures);
    // The last paid impression, as the ad-revenue event carries it.
    ImpressionData lastImpression;
    [[nodiscard]] bool configurationError() const noexcept { return configurationError_; }

private:
    void ApplovinInitialized(const sdk::SdkConfiguration& configuration);
    void InitBanner();
    void InitInterstitial();
    void InitRewardVideo();
    void Listen(sdk::AdFormat format, sdk::AdEventKind kind, void (CustomAppLovin::*handler)(const sdk::AdEvent&));

    void OnInterstitialLoaded(const sdk::AdEvent& e);
    void OnInterstitialLoadFailed(const sdk::AdEvent& e);
    void OnInterstitialDisplayFailed(const sdk::AdEvent& e);
    void OnInterstitialHidden(const sdk::AdEvent& e);
    void OnInterstitialClicked(const sdk::AdEvent& e);
    void OnRewardedLoaded(const sdk::AdEvent& e);
    void OnRewardedDisplayed(const sdk::AdEvent& e);
    void OnRewardedLoadFailed(const sdk::AdEvent& e);
    void OnRewardedDisplayFailed(const sdk::AdEvent& e);
    void OnRewardedHidden(const sdk::AdEvent& e);
    void OnRewardedClicked(const sdk::AdEvent& e);
    void OnRewardReceived(const sdk::AdEvent& e);
    void OnBannerLoaded(const sdk::AdEvent& e);
    void OnBannerLoadFailed(const sdk::AdEvent& e);
    void OnBannerClicked(const sdk::AdEvent& e);
    void OnBannerExpanded(const sdk::AdEvent& e);
    void OnRevenuePaid(const sdk::AdEvent& e);
    void BannerShown();

    void ShowPendingInterstitial();
    void EndInterstitialAsFailed(const std::string& reason);
    // Clears AppOpenAdManager::ResumeFromAds unless another ad of this wrapper still holds it:
    // one pending, on screen, or in the second after its close.
    void ReleaseResumeFromAds();
    engine::Routine CloseInterstitialLater();
    engine::Routine ClearResumeFromAdsLater();
    [[nodiscard]] std::string C() const;

    bool setUp_ = false;
    bool configurationError_ = false;
    std::string countryCode_;
    // Where a format's loading stands. A load asked of the SDK and not yet answered is the one
    // load: asking again while it is in flight is the same load, not another one to count.
    enum class LoadState { Idle, InFlight, WaitingRetry };
    LoadState interstitialLoad_ = LoadState::Idle;
    LoadState rewardedLoad_ = LoadState::Idle;
    // One full-screen ad at a time, from the accepted request until its callback: the SDK may
    // report a fresh ad ready before the close of the last one has reached the main thread, and
    // a second ad must not take over the pending callback. Only a second interstitial within the
    // show delay replaces the first, as intended.
    bool interstitialPending_ = false;
    bool interstitialShowing_ = false;
    bool rewardedShowing_ = false;
    // The SDK's impression of the rewarded ad this request put up, once it is on screen (0
    // before): only that ad's reward and close count, so a reward of an earlier ad that comes
    // late is not credited to this one.
    std::uint64_t rewardedImpression_ = 0;
    // Rewarded videos closed less than a second ago, which still keep app-open ads away.
    int rewardedClosing_ = 0;
    int bannerFailures_ = 0;
    // The banner's pending retry after a failed load, dropped by any later show or hide; and
    // whether the banner was hidden, which no retry undoes.
    engine::Disposable bannerRetry_;
    bool bannerHidden_ = false;
    std::vector<int> subscriptions_;
};

}  // namespace Quenby::Ads
