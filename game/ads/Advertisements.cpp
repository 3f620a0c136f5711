/*
 * Routes the game's ad requests to one network wrapper, chosen at set-up from typeAdvertiser.
 * Initialize must run first: it creates the wrapper, hands over any stored consent and starts it.
 * After that the show methods check whether ads are enabled, forward to selectedAdvertiser and log
 * analytics for interstitials and rewarded videos. Banners add a loop of their own, in which a
 * failed load is requested again until HideBanner raises hideBanners.
 */
#include "game/ads/Advertisements.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ads/AdTypeNames.h"
#include "game/ads/AdsNotAvailable.h"
#include "game/ads/CustomAppLovin.h"
#include "game/gameplay/DataManager.h"
#include "game/screens/DialogManager.h"
#include "game/services/ConsentDialog.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "game/services/AnalyticsManager.h"

namespace Quenby::Ads {

LUMORA_DEFINE_TYPE(Advertisements, "Quenby.Ads.Advertisements") {
    t.Field("enableAds", &Advertisements::enableAds);
    t.Field("isTestAds", &Advertisements::isTestAds);
    t.Field("enableConsentFlow", &Advertisements::enableConsentFlow);
    t.Field("enableDebugger", &Advertisements::enableDebugger);
    t.Field("typeAdvertiser", &Advertisements::typeAdvertiser);
    t.Field("advertisers", &Advertisements::advertisers);
}

// The stored value is inverted: 0 or a missing key means consent may be shown, so a fresh install
// qualifies. SetCanShowConsent(false) stores 1, which makes this return false.
bool Advertisements::CanShowConsent() { return engine::PlayerPrefs::GetInt(CAN_SHOW_CONSENT, 0) == 0; }

void Advertisements::SetCanShowConsent(bool value) {
    engine::PlayerPrefs::SetInt(CAN_SHOW_CONSENT, value ? 0 : 1);
    engine::PlayerPrefs::Save();
}

std::string Advertisements::WrapperText() const {
    // The wrapper interface is cast across to engine::Object to get a printable name. A null
    // wrapper or one of another kind falls back to the fixed text.
    auto* object = dynamic_cast<const engine::Object*>(selectedAdvertiser.Get());
    return object ? object->ToString() : std::string("(wrapper)");
}

void Advertisements::Initialize() {
    engine::Log::Info("Initialize " + StaticType().FullName(), this);
    // The flag is set before any work, so a second call cannot add a second wrapper. With ads
    // disabled it stays false, and a later call can still initialise once they are enabled.
    if (!enableAds || initialized) return;
    initialized = true;
    if (enableConsentFlow && CanShowConsent()) {
        // The dialog pauses the game until it is answered; the set-up below does not wait.
        if (auto* manager = Quenby::DialogManager::Instance()) {
            if (::ConsentDialog* dialog = manager->ConsentDialog()) dialog->Show();
        }
    }
    StartCoroutine(WaitForConsent());
}

// All the set-up comes before the co_await, so the one-frame wait delays nothing; it is what makes
// this function a coroutine.
engine::Routine Advertisements::WaitForConsent() {
    ContinueInitialization();
    co_await engine::NextFrame{};
}

void Advertisements::ContinueInitialization() {
    switch (typeAdvertiser) {
        case SupportedAdvertisers::AppLovin: {
            // The component is added before its settings are looked up. If no entry matches,
            // hasAdvertiser stays false and selectedAdvertiser ends up null, though the component
            // remains on the object. The first matching entry wins.
            auto* wrapper = gameObject()->AddComponent<CustomAppLovin>();
            for (const Advertiser& entry : advertisers) {
                if (entry.advertiser != SupportedAdvertisers::AppLovin) continue;
                advertiser = Advertiser(wrapper, SupportedAdvertisers::AppLovin, entry.advertiserSettings);
                hasAdvertiser = true;
                break;
            }
            break;
        }
        // Selects no wrapper, and does so without the warning that the default case logs.
        case SupportedAdvertisers::Admob: break;
        default: engine::Log::Warning("Quenby - Failed to Set up Mobile Ads - UnKnow type Advertiser", this); break;
    }
    selectedAdvertiser = hasAdvertiser ? advertiser.advertiserScript : nullptr;
    // The SDK takes the answer before it starts, so its very first requests honour it.
    PassConsent();
    if (selectedAdvertiser)
        selectedAdvertiser->InitializeAds(advertiser.advertiserSettings, isTestAds, enableDebugger, enableConsentFlow);
}

void Advertisements::PassConsent() {
    // Three outcomes: yes and no are passed on, while an unanswered dialog gives an empty optional
    // and the wrapper is told nothing.
    const std::optional<bool> consent = ::ConsentDialog::StoredConsent();
    if (consent && selectedAdvertiser) selectedAdvertiser->SetHasUserConsent(*consent);
}

void Advertisements::ShowInterstitial(int level, std::function<void()> InterstitialClosed, const std::string& Placement,
                                      bool showLoading, bool autoDisableLoading) {
    // The gate uses the player's unlocked levels, not the level argument, which goes just to
    // analytics. With a start level of 5, an unlock amount of 4 skips the ad and 5 lets it
    // through. Skipping still runs the callback, so the caller's flow goes on.
    if (!enableAds || DataManager::levelUnlockAmount() < FirebaseRemoteConfigManager::interstitialStartLevel) {
        if (InterstitialClosed) InterstitialClosed();
        return;
    }
    if (!selectedAdvertiser) {
        if (InterstitialClosed) InterstitialClosed();
        return;
    }
    engine::Log::Info("Interstitial loaded from " + WrapperText(), this);
    // The callback is moved into the wrapper and must not be used here afterwards.
    const bool accepted =
        selectedAdvertiser->ShowInterstitial(std::move(InterstitialClosed), Placement, showLoading, autoDisableLoading);
    // Logged for each request handed to the wrapper, accepted or not; the second event needs
    // acceptance.
    AnalyticsManager::LogEventShowInterstitial(level, Placement);
    if (accepted) AnalyticsManager::LogEventImpdauInterPassed();
}

bool Advertisements::ShowRewardedVideo(int level, std::function<void(bool)> CompleteMethod, const std::string& Placement) {
    // With ads disabled the reward is granted immediately, yet the return value is false because
    // no video was accepted. Callers should take the reward from the callback, not from the
    // result.
    if (!enableAds) {
        if (CompleteMethod) CompleteMethod(true);
        return false;
    }
    if (!selectedAdvertiser) {
        if (auto* notice = AdsNotAvailable::Instance()) notice->Show();
        return false;
    }
    engine::Log::Info("Rewarded video loaded from " + WrapperText(), this);
    const bool accepted = selectedAdvertiser->ShowRewardVideo(std::move(CompleteMethod), Placement);
    AnalyticsManager::LogEventShowReward(level, Placement);
    if (accepted) AnalyticsManager::LogEventImpdauRewardPassed();
    return accepted;
}

bool Advertisements::IsInterstitialAvailable() const {
    // The reference is tested as well as the flag, since it reads as null once the wrapper is
    // destroyed while hasAdvertiser stays true.
    return hasAdvertiser && advertiser.advertiserScript && advertiser.advertiserScript->IsInterstitialAvailable();
}

bool Advertisements::IsRewardVideoAvailable() const {
    return hasAdvertiser && advertiser.advertiserScript && advertiser.advertiserScript->IsRewardVideoAvailable();
}

// One wrapper serves all three ad formats, so the rewarded and banner getters defer to this one.
ICustomAds* Advertisements::GetInterstitialAdvertiser() const {
    return hasAdvertiser ? advertiser.advertiserScript.Get() : nullptr;
}
ICustomAds* Advertisements::GetRewardedVideoAdvertiser() const { return GetInterstitialAdvertiser(); }
ICustomAds* Advertisements::GetBannerAdvertiser() const { return GetInterstitialAdvertiser(); }

void Advertisements::ShowBanner(BannerPosition position, BannerType bannerType) {
    if (!enableAds) return;
    // Cleared here so that a failed load may be retried after an earlier HideBanner.
    hideBanners = false;
    LoadBanner(position, bannerType);
}

void Advertisements::LoadBanner(BannerPosition position, BannerType bannerType) {
    if (!selectedAdvertiser) {
        isBannerOnScreen = false;
        engine::Log::Error("No Banners Available", this);
        return;
    }
    engine::Log::Info("Banner loaded from " + WrapperText(), this);
    // The result may arrive after this object is destroyed; the handle then reads as null and the
    // result is dropped.
    engine::Ref<Advertisements> self(this);
    selectedAdvertiser->ShowBanner(position, bannerType, [self](bool shown, BannerPosition p, BannerType t) {
        if (self) self->BannerDisplayedResult(shown, p, t);
    });
}

void Advertisements::BannerDisplayedResult(bool succesfullyDisplayed, BannerPosition position, BannerType bannerType) {
    if (succesfullyDisplayed) {
        isBannerOnScreen = true;
        engine::Log::Info("Banner is on screen", this);
        return;
    }
    engine::Log::Info("Banner failed to load -> trying another advertiser", this);
    if (hideBanners) {
        engine::Log::Info("Stop Loading Banners", this);
        return;
    }
    // Asks the same wrapper again with the same position and type. It calls LoadBanner, not
    // ShowBanner, because the latter would clear hideBanners and undo a hide request.
    LoadBanner(position, bannerType);
}

void Advertisements::HideBanner() {
    engine::Log::Info("Hide Banners", this);
    // Raised before the wrapper is called, so a failure reported during that call or later ends
    // the retries.
    hideBanners = true;
    if (selectedAdvertiser) selectedAdvertiser->HideBanner();
    isBannerOnScreen = false;
}

}  // namespace Quenby::Ads
