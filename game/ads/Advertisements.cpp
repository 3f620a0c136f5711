#include "game/ads/Advertisements.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"

namespace Quenby::Ads {

LUMORA_DEFINE_TYPE(Advertisements, "Quenby.Ads.Advertisements") { t.Field("enableAds", &Advertisements::enableAds); }

void Advertisements::ShowInterstitial(int, std::function<void()> InterstitialClosed, const std::string& Placement,
                                      bool showLoading, bool autoDisableLoading) {
    if (!selectedAdvertiser) {
        if (InterstitialClosed) InterstitialClosed();
        return;
    }
    selectedAdvertiser->ShowInterstitial(std::move(InterstitialClosed), Placement, showLoading, autoDisableLoading);
}

bool Advertisements::IsInterstitialAvailable() const {
    return selectedAdvertiser && selectedAdvertiser->IsInterstitialAvailable();
}

bool Advertisements::ShowRewardedVideo(int, std::function<void(bool)> CompleteMethod, const std::string& Placement) {
    if (!enableAds) {
        if (CompleteMethod) CompleteMethod(true);
        return false;
    }
    if (!selectedAdvertiser) {
        engine::Log::Warning("No rewarded video available", this);
        return false;
    }
    return selectedAdvertiser->ShowRewardVideo(std::move(CompleteMethod), Placement);
}

}  // namespace Quenby::Ads
