#pragma once
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "game/ads/ICustomAppOpenAds.h"

namespace Quenby::Ads {

// The component base of app-open wrappers: the tier ids, the test unit and the show state.
class BaseAppOpenAds : public engine::MonoBehaviour, public ICustomAppOpenAds {
    LUMORA_OBJECT(BaseAppOpenAds, engine::MonoBehaviour)
public:
    std::string ID_TIER_1;
    std::string ID_TIER_2;
    std::string ID_TIER_3;
    std::string ID_TEST;
    bool isShowingAd = false;
    int tierIndex = 1;
    bool enableTestAd = false;
    std::function<void()> appOpenAdClosed;
};

}  // namespace Quenby::Ads
