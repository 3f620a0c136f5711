#pragma once
#include <functional>
#include <string>

#include "game/framework/Singleton.h"

namespace Quenby::Ads {

// The one access point through which game code asks for full-screen ads. No ad network is set
// up yet, so every interstitial request closes at once and none is ever available.
class Advertisements : public Quenby::Singleton<Advertisements> {
    LUMORA_OBJECT(Advertisements, Quenby::Singleton<Advertisements>)
public:
    // `InterstitialClosed` is called exactly once for every request, also when no ad shows;
    // callers continue only inside it. The level and placement only name the request.
    void ShowInterstitial(int level, std::function<void()> InterstitialClosed, const std::string& Placement,
                          bool showLoading, bool autoDisableLoading);
    [[nodiscard]] bool IsInterstitialAvailable() const;
};

}  // namespace Quenby::Ads
