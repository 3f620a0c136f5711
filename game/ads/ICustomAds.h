#pragma once
#include <functional>
#include <string>

namespace Quenby::Ads {

// The interface of an ad-network wrapper; the interstitial and rewarded operations so far. A
// wrapper keeps at most one pending callback per format and calls it exactly once.
class ICustomAds {
public:
    virtual ~ICustomAds() = default;
    [[nodiscard]] virtual bool IsInterstitialAvailable() = 0;
    // True when the request was accepted.
    virtual bool ShowInterstitial(std::function<void()> InterstitialClosed, const std::string& Placement,
                                  bool showLoading, bool autoDisableLoading) = 0;
    // True when the request was accepted; `CompleteMethod` then comes once, true when the
    // reward was earned. A wrapper without rewarded videos refuses.
    virtual bool ShowRewardVideo(std::function<void(bool)> CompleteMethod, const std::string& Placement) {
        (void)CompleteMethod;
        (void)Placement;
        return false;
    }
};

}  // namespace Quenby::Ads
