/*
 * Supplies the defaults and log hooks that the ad-network wrappers inherit; the hooks only write a
 * log line with the object's name, and the wrapper keeps the ad state itself.
 */
#include "game/ads/BaseAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"
#include "game/ads/AdsNotAvailable.h"

namespace Quenby::Ads {

LUMORA_DEFINE_TYPE(BaseAds, "Quenby.Ads.BaseAds") {}

// Overrides the header's initial 0, with which a wrapper that compares its attempts with this
// limit would never load.
BaseAds::BaseAds() : maxRetryCount(10) {}

// The first interstitial of a run is not capped.
void BaseAds::Start() { interstitialReadyTime = 0; }

void BaseAds::OnDestroy() {}

void BaseAds::ShowMessage(const std::string&) {
    // Without a notice instance the message is dropped silently.
    if (auto* notice = AdsNotAvailable::Instance()) notice->Show();
}

void BaseAds::OnInterstitialAvailable() { engine::Log::Info(gameObject()->GetName() + "OnInterstitialAvailable()"); }
void BaseAds::OnInterstitialFailedToShow(const std::string& err) {
    engine::Log::Info(gameObject()->GetName() + "LogEventInterstitialFailToShow() - " + err);
}
void BaseAds::OnRewardVideoAvailable() { engine::Log::Info(gameObject()->GetName() + "OnRewardVideoAvailable()"); }
void BaseAds::OnRewardVideoFailedToShow(const std::string& err) {
    engine::Log::Info(gameObject()->GetName() + "LogEventRewardVideoFailToShow() - " + err);
}
void BaseAds::OnRewardVideoCompleted() { engine::Log::Info(gameObject()->GetName() + "LogEventRewardAdComplete()"); }

}  // namespace Quenby::Ads
