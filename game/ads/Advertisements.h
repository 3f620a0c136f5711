#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/Ref.h"
#include "game/ads/AdTypes.h"
#include "game/ads/ICustomAds.h"
#include "game/framework/IService.h"
#include "game/framework/Singleton.h"

namespace Quenby::Ads {

// The one access point through which game code asks for full-screen ads. At start-up it creates
// the ad-network wrapper and then forwards every request to it, on top of which it applies the
// interstitial start level. Without a wrapper an interstitial request closes at once and a
// rewarded request shows the no-ad notice.
class Advertisements : public Quenby::Singleton<Advertisements>, public Quenby::IService {
    LUMORA_OBJECT(Advertisements, Quenby::Singleton<Advertisements>)
public:
    bool initialized = false;
    bool enableAds = false;
    bool isTestAds = false;
    bool enableConsentFlow = false;
    bool enableDebugger = false;
    SupportedAdvertisers typeAdvertiser = SupportedAdvertisers::None;
    std::vector<Advertiser> advertisers;
    bool hasAdvertiser = false;
    Advertiser advertiser;
    // The wrapper in use, a component (on the facade's own object as a rule). Held weakly, so a
    // wrapper destroyed meanwhile reads as absent rather than as a dangling pointer. Absent until
    // an ad network is set up.
    engine::Ref<ICustomAds> selectedAdvertiser;
    bool isBannerOnScreen = false;
    bool hideBanners = false;

    static constexpr const char* CAN_SHOW_CONSENT = "CAN_SHOW_CONSENT";
    [[nodiscard]] static bool CanShowConsent();
    static void SetCanShowConsent(bool value);

    void Initialize() override;
    // Hands the player's stored consent answer to the wrapper's ad SDK; nothing while the
    // question is unanswered or before a wrapper is set up.
    void PassConsent();

    // `InterstitialClosed` is called exactly once for every request, also when no ad shows;
    // callers continue only inside it. The level and placement only name the request.
    void ShowInterstitial(int level, std::function<void()> InterstitialClosed, const std::string& Placement,
                          bool showLoading, bool autoDisableLoading);
    // True when accepted: then CompleteMethod comes exactly once, with true when the reward was
    // earned. False: CompleteMethod comes only when ads are switched off (with true).
    bool ShowRewardedVideo(int level, std::function<void(bool)> CompleteMethod, const std::string& Placement);
    [[nodiscard]] bool IsInterstitialAvailable() const;
    [[nodiscard]] bool IsRewardVideoAvailable() const;

    void ShowBanner(BannerPosition position, BannerType bannerType);
    void HideBanner();
    [[nodiscard]] bool IsBannerOnScreen() const noexcept { return isBannerOnScreen; }
    [[nodiscard]] ICustomAds* GetInterstitialAdvertiser() const;
    [[nodiscard]] ICustomAds* GetRewardedVideoAdvertiser() const;
    [[nodiscard]] ICustomAds* GetBannerAdvertiser() const;

private:
    void ContinueInitialization();
    engine::Routine WaitForConsent();
    void LoadBanner(BannerPosition position, BannerType bannerType);
    void BannerDisplayedResult(bool succesfullyDisplayed, BannerPosition position, BannerType bannerType);
    [[nodiscard]] std::string WrapperText() const;
};

}  // namespace Quenby::Ads
