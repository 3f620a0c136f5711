/*
 * Sets up one app-open ad wrapper from content settings and forwards load, show and availability
 * requests to it. Initialize creates the wrapper component, hands it the stored consent answer and
 * then starts it; until that has run, load and show requests do not reach a wrapper. The remaining
 * methods look the wrapper up through GetAppOpenAdvertiser and treat null as no ad.
 * ShowAOAIfLoadedInLoadingTime is meant to be called repeatedly and limits its own attempts.
 */
#include "game/ads/AppOpenAdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/ads/AdTypeNames.h"
#include "game/ads/CustomAppOpenAdmob.h"
#include "game/services/ConsentDialog.h"

namespace Quenby::Ads {

LUMORA_DEFINE_TYPE(AppOpenAdManager, "Quenby.Ads.AppOpenAdManager") {
    t.Field("enableAds", &AppOpenAdManager::enableAds);
    t.Field("isTestAds", &AppOpenAdManager::isTestAds);
    t.Field("typeAdvertiser", &AppOpenAdManager::typeAdvertiser);
    t.Field("appOpenAdvertiserSettings", &AppOpenAdManager::appOpenAdvertiserSettings);
}

void AppOpenAdManager::Initialize() {
    engine::Log::Info("Initialize " + StaticType().FullName(), this);
    // Returning while ads are off leaves initialized false, so a later call can still set up once
    // enableAds is true.
    if (!enableAds || initialized) return;
    const AppOpenAdvertiserSettings* s = AndroidEntry(appOpenAdvertiserSettings);
    switch (typeAdvertiser) {
        case SupportedAdvertisers::Admob:
            if (!s) {
                // Without the Android entry there are no tier units: app-open ads stay off.
                engine::Log::Error("AppOpenAdManager has no Android app-open settings: app-open ads stay off for this run",
                                   this);
                break;
            }
            advertiser = AppOpenAdvertiser(gameObject()->AddComponent<CustomAppOpenAdmob>(), *s);
            hasAdvertiser = true;
            break;
        case SupportedAdvertisers::AppLovin: break;
        default: engine::Log::Warning("Quenby - Failed to Set up AOA Ads - UnKnow type Advertiser", this); break;
    }
    // The SDK takes the answer before it starts, so its very first requests honour it.
    PassConsent();
    if (hasAdvertiser && advertiser.advertiserScript)
        advertiser.advertiserScript->InitializeAds(advertiser.appOpenAdvertiserSettings, isTestAds);
    // Set even when no wrapper was created, so a failed setup is not tried again by a later call.
    initialized = true;
}

// An unanswered question yields an empty optional and passes nothing on, which is different from
// passing a refusal.
void AppOpenAdManager::PassConsent() {
    const std::optional<bool> consent = ConsentDialog::StoredConsent();
    if (consent && hasAdvertiser && advertiser.advertiserScript) advertiser.advertiserScript->SetHasUserConsent(*consent);
}

ICustomAppOpenAds* AppOpenAdManager::GetAppOpenAdvertiser() const {
    return hasAdvertiser ? advertiser.advertiserScript.Get() : nullptr;
}

// True with ads off, after running the callback at once. False means no wrapper was asked and the
// callback was dropped uncalled, so the caller must go on by itself.
bool AppOpenAdManager::ShowAppOpenAd(std::function<void()> appOpenAdClosed) {
    if (!enableAds) {
        if (appOpenAdClosed) appOpenAdClosed();
        return true;
    }
    ICustomAppOpenAds* wrapper = GetAppOpenAdvertiser();
    if (!initialized || !wrapper) return false;
    engine::Log::Info("AOA loaded from " + dynamic_cast<engine::Object*>(wrapper)->ToString(), this);
    return wrapper->ShowAppOpenAd(std::move(appOpenAdClosed));
}

bool AppOpenAdManager::IsShowingAd() const {
    ICustomAppOpenAds* wrapper = GetAppOpenAdvertiser();
    return wrapper && wrapper->IsShowingAd();
}

bool AppOpenAdManager::IsAppOpenAdAvailable() {
    ICustomAppOpenAds* wrapper = GetAppOpenAdvertiser();
    return wrapper && wrapper->IsAppOpenAdAvailable();
}

void AppOpenAdManager::LoadAOAIfNotAvailable() {
    engine::Log::Info("Call LoadAOAIfNotAvailable", this);
    if (enableAds && initialized)
        if (ICustomAppOpenAds* wrapper = GetAppOpenAdvertiser()) wrapper->LoadAppOpenAd(nullptr);
}

void AppOpenAdManager::ShowAOAIfLoadedInLoadingTime() {
    const float now = engine::Time::time();
    if (now <= kSplashStart || didShowAoALoadingTime) return;
    if (lastCheck + kSplashPeriod > now) return;
    // Stamped before the attempt, so a failed one also waits a full period: a try at time t allows
    // the next from t + kSplashPeriod on.
    lastCheck = now;
    // The first true ends the polling for good, including the true returned when ads are off.
    didShowAoALoadingTime = ShowAppOpenAd(nullptr);
}

}  // namespace Quenby::Ads
