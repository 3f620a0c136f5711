#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/ads/AdTypes.h"

namespace Quenby::Ads {

// The interface of an ad-network wrapper. A wrapper keeps at most one pending callback per
// format, calls it exactly once and then drops it.
class ICustomAds {
public:
    virtual ~ICustomAds() = default;
    virtual void InitializeAds(const std::vector<AdvertiserSettings>& PlatformSettings, bool enableTestAd,
                               bool enableDebugger, bool enableConsent) {}
    [[nodiscard]] virtual bool IsRewardVideoAvailable() { return false; }
    // True when the request was accepted; then CompleteMethod comes exactly once, later.
    virtual bool ShowRewardVideo(std::function<void(bool)> CompleteMethod, const std::string& Placement) { return false; }
    [[nodiscard]] virtual bool IsInterstitialAvailable() = 0;
    // True when the request was accepted; InterstitialClosed comes exactly once either way.
    virtual bool ShowInterstitial(std::function<void()> InterstitialClosed, const std::string& Placement,
                                  bool showLoading, bool autoDisableLoading) = 0;
    [[nodiscard]] virtual bool IsBannerAvailable() { return false; }
    virtual void ShowBanner(BannerPosition position, BannerType bannerType,
                            std::function<void(bool, BannerPosition, BannerType)> DisplayResult) {}
    virtual void HideBanner() {}
    // The player's answer to the consent question, handed to the ad SDK; not called while the
    // question is unanswered.
    virtual void SetHasUserConsent(bool consent) {}
};

}  // namespace Quenby::Ads
