#pragma once
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/rx/Disposable.h"
#include "game/ads/ICustomAds.h"

namespace Quenby::Ads {

// The component base of ad-network wrappers: pending callbacks, unit ids, retry counters, the
// capping time and the show timer, with the log hooks of the ad cycle.
class BaseAds : public engine::MonoBehaviour, public ICustomAds {
    LUMORA_OBJECT(BaseAds, engine::MonoBehaviour)
public:
    BaseAds();

    bool initialized = false;
    std::function<void(bool, BannerPosition, BannerType)> DisplayResult;
    std::function<void()> OnInterstitialClosed;
    std::function<void(bool)> OnRewardVideoCompleteMethod;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedVideoId;
    BannerPosition bannerPosition = BannerPosition::BOTTOM;
    BannerType bannerType = BannerType::SmartBanner;
    int currentRetryInterstitial = 0;
    int currentRetryRewardedVideo = 0;
    bool autoDisableLoadingInter = false;
    float interstitialReadyTime = 0;
    engine::Disposable obInter;
    int maxRetryCount = 0;

    void Start() override;
    void OnDestroy() override;

    // Shows the no-ad notice; the text is not displayed.
    void ShowMessage(const std::string& msg);
    void OnInterstitialAvailable();
    void OnInterstitialFailedToShow(const std::string& err);
    void OnRewardVideoAvailable();
    void OnRewardVideoFailedToShow(const std::string& err);
    void OnRewardVideoCompleted();
};

}  // namespace Quenby::Ads
