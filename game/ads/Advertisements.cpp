#include "game/ads/Advertisements.h"

#include "engine/core/Reflection.h"

namespace Quenby::Ads {

LUMORA_DEFINE_TYPE(Advertisements, "Quenby.Ads.Advertisements") {}

void Advertisements::ShowInterstitial(int, std::function<void()> InterstitialClosed, const std::string&, bool,
                                      bool) {
    if (InterstitialClosed) InterstitialClosed();
}

bool Advertisements::IsInterstitialAvailable() const { return false; }

}  // namespace Quenby::Ads
