#pragma once
#include <functional>
#include <string>

namespace Quenby::Ads {

// The interface of an ad-network wrapper; the interstitial operations so far. A wrapper keeps
// at most one pending callback and calls it exactly once.
class ICustomAds {
public:
    virtual ~ICustomAds() = default;
    [[nodiscard]] virtual bool IsInterstitialAvailable() = 0;
    // True when the request was accepted.
    virtual bool ShowInterstitial(std::function<void()> InterstitialClosed, const std::string& Placement,
                                  bool showLoading, bool autoDisableLoading) = 0;
};

}  // namespace Quenby::Ads
