#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/ads/ICustomAds.h"
#include "game/framework/Singleton.h"

namespace Quenby::Ads {

// The one access point through which game code asks for full-screen ads. It forwards requests
// to the ad-network wrapper; without one, an interstitial request closes at once and none is
// ever available.
class Advertisements : public Quenby::Singleton<Advertisements> {
    LUMORA_OBJECT(Advertisements, Quenby::Singleton<Advertisements>)
public:
    // The wrapper in use, a component (on the facade's own object as a rule). Held weakly, so a
    // wrapper destroyed meanwhile reads as absent rather than as a dangling pointer. Absent until
    // an ad network is set up.
    engine::Ref<ICustomAds> selectedAdvertiser;
    // Master switch of the ad layer. A facade made on demand has it off: rewarded requests then
    // grant their reward at once.
    bool enableAds = false;

    // `InterstitialClosed` is called exactly once for every request, also when no ad shows;
    // callers continue only inside it. The level and placement only name the request.
    void ShowInterstitial(int level, std::function<void()> InterstitialClosed, const std::string& Placement,
                          bool showLoading, bool autoDisableLoading);
    [[nodiscard]] bool IsInterstitialAvailable() const;
    // True when the request was accepted; `CompleteMethod` then comes exactly once, true when the
    // reward was earned. With ads off the reward is granted at once and false comes back; without
    // an ad network nothing is shown and false comes back.
    bool ShowRewardedVideo(int level, std::function<void(bool)> CompleteMethod, const std::string& Placement);
};

}  // namespace Quenby::Ads
