/*
 * Turns key releases and reflected method calls into requests to the Advertisements facade, with
 * fixed arguments for each kind of ad. Each request is dropped when the facade has no instance.
 * Results come back through static callbacks, which hold no pointer to this component and so stay
 * callable after it is destroyed.
 */
#include "game/ads/AdvertisementSample.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "game/ads/Advertisements.h"
#include "game/framework/SceneName.h"

// Registering the methods by name lets scene buttons reach them without a compiled reference.
LUMORA_DEFINE_TYPE(AdvertisementSample, "AdvertisementSample") {
    t.Method("ShowBanner", &AdvertisementSample::ShowBanner);
    t.Method("ShowSmartBanner", &AdvertisementSample::ShowSmartBanner);
    t.Method("ShowAdaptiveBanner", &AdvertisementSample::ShowAdaptiveBanner);
    t.Method("ShowInter", &AdvertisementSample::ShowInter);
    t.Method("ShowRewardVideo", &AdvertisementSample::ShowRewardVideo);
}

void AdvertisementSample::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::A)) ShowInter();
    else if (engine::Input::GetKeyUp(engine::KeyCode::B)) ShowSmartBanner();
    else if (engine::Input::GetKeyUp(engine::KeyCode::C)) ShowRewardVideo();
}

namespace {
void BottomBanner(Quenby::Ads::BannerType type) {
    if (auto* ads = Quenby::Ads::Advertisements::Instance()) ads->ShowBanner(Quenby::Ads::BannerPosition::BOTTOM, type);
}
}  // namespace

void AdvertisementSample::ShowBanner() { BottomBanner(Quenby::Ads::BannerType::Banner); }

void AdvertisementSample::ShowSmartBanner() { BottomBanner(Quenby::Ads::BannerType::SmartBanner); }

void AdvertisementSample::ShowAdaptiveBanner() { BottomBanner(Quenby::Ads::BannerType::Adaptive); }

void AdvertisementSample::ShowInter() {
    auto* ads = Quenby::Ads::Advertisements::Instance();
    if (!ads) return;
    // Level 0 and the empty placement go to analytics; the two flags are showLoading and
    // autoDisableLoading.
    ads->ShowInterstitial(0, &AdvertisementSample::OnInterstitialClosed, "", true, true);
}

void AdvertisementSample::ShowRewardVideo() {
    auto* ads = Quenby::Ads::Advertisements::Instance();
    if (!ads) return;
    (void)ads->ShowRewardedVideo(0, &AdvertisementSample::OnRewardedVideoComplete, "placement");
}

// Also runs when no ad appears: with ads disabled the facade calls it at once, so the menu still
// loads.
void AdvertisementSample::OnInterstitialClosed() {
    engine::Log::Info("ShowInterstitial");
    engine::SceneManager::LoadScene(engine::EnumToString(SceneName::Menu));
}

// True does not prove a video played, since the facade reports success straight away when ads are
// disabled.
void AdvertisementSample::OnRewardedVideoComplete(bool success) {
    engine::Log::Info(std::string("ShowRewardedVideo ") + (success ? "True" : "False"));
}
