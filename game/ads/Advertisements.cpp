#include "game/ads/Advertisements.h"

#include "engine/core/Reflection.h"

namespace Quenby::Ads {

LUMORA_DEFINE_TYPE(Advertisements, "Quenby.Ads.Advertisements") {}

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

}  // namespace Quenby::Ads
