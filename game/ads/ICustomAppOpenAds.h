#pragma once
#include <functional>

#include "game/ads/AppOpenAdvertiserSettings.h"

namespace Quenby::Ads {

// The interface of app-open wrappers.
class ICustomAppOpenAds {
public:
    virtual ~ICustomAppOpenAds() = default;
    virtual void InitializeAds(const AppOpenAdvertiserSettings& appOpenAdvertiserSettings, bool enableTestAd) = 0;
    [[nodiscard]] virtual bool IsAppOpenAdAvailable() = 0;
    virtual void LoadAppOpenAd(std::function<void()> actionLoadDone) = 0;
    // True when the ad is being shown.
    virtual bool ShowAppOpenAd(std::function<void()> AppOpenAdClosed) = 0;
    // An ad of this wrapper is on screen, or has been asked to go up and not yet answered.
    [[nodiscard]] virtual bool IsShowingAd() { return false; }
    // The player's answer to the consent question, handed to the ad SDK; not called while the
    // question is unanswered.
    virtual void SetHasUserConsent(bool consent) {}
};

}  // namespace Quenby::Ads
