#pragma once
#include <functional>
#include <vector>

#include "game/ads/AppOpenAdvertiserSettings.h"
#include "game/framework/IService.h"
#include "game/framework/Singleton.h"

namespace Quenby::Ads {

class ICustomAppOpenAds;

// The app-open ad service: creates the app-open wrapper at start-up, makes the one splash
// attempt while the game scene loads, and holds the flag that keeps app-open ads away while
// another full-screen ad or the consent dialog covers the screen.
class AppOpenAdManager : public Quenby::Singleton<AppOpenAdManager>, public Quenby::IService {
    LUMORA_OBJECT(AppOpenAdManager, Quenby::Singleton<AppOpenAdManager>)
public:
    bool enableAds = false;
    bool isTestAds = false;
    SupportedAdvertisers typeAdvertiser = SupportedAdvertisers::None;
    std::vector<AppOpenAdvertiserSettings> appOpenAdvertiserSettings;
    bool ResumeFromAds = false;
    bool initialized = false;
    bool hasAdvertiser = false;
    AppOpenAdvertiser advertiser;
    bool didShowAoALoadingTime = false;
    float lastCheck = 0;

    [[nodiscard]] bool EnableAds() const noexcept { return enableAds; }

    void Initialize() override;
    // Hands the player's stored consent answer to the wrapper's ad SDK; nothing while the
    // question is unanswered or before a wrapper is set up.
    void PassConsent();
    bool ShowAppOpenAd(std::function<void()> appOpenAdClosed);
    void ShowAOAIfLoadedInLoadingTime();
    [[nodiscard]] bool IsAppOpenAdAvailable();
    void LoadAOAIfNotAvailable();
    [[nodiscard]] ICustomAppOpenAds* GetAppOpenAdvertiser() const;
    // An app-open ad is on screen or going up.
    [[nodiscard]] bool IsShowingAd() const;

    static constexpr float kSplashStart = 5.0f;
    static constexpr float kSplashPeriod = 0.5f;
};

}  // namespace Quenby::Ads
