#pragma once
#include <string>
#include <utility>

#include "game/ads/AdTypes.h"

namespace Quenby::Ads {

class ICustomAppOpenAds;

// The app-open ad units of one platform, in fallback order.
struct AppOpenAdvertiserSettings {
    SupportedPlatforms platform = SupportedPlatforms::Android;
    std::string appId;
    std::string ID_TIER_1;
    std::string ID_TIER_2;
    std::string ID_TIER_3;

    AppOpenAdvertiserSettings() = default;
    AppOpenAdvertiserSettings(SupportedPlatforms platform, std::string appId, std::string tier1, std::string tier2,
                              std::string tier3)
        : platform(platform), appId(std::move(appId)), ID_TIER_1(std::move(tier1)), ID_TIER_2(std::move(tier2)),
          ID_TIER_3(std::move(tier3)) {}

    static void LumoraFields(engine::StructBuilder<AppOpenAdvertiserSettings>& b);
};

// The app-open wrapper with its settings. The wrapper is a component on the manager's object,
// held weakly so that a wrapper destroyed meanwhile reads as absent.
struct AppOpenAdvertiser {
    engine::Ref<ICustomAppOpenAds> advertiserScript;
    AppOpenAdvertiserSettings appOpenAdvertiserSettings;

    AppOpenAdvertiser() = default;
    AppOpenAdvertiser(engine::Ref<ICustomAppOpenAds> script, AppOpenAdvertiserSettings settings)
        : advertiserScript(std::move(script)), appOpenAdvertiserSettings(std::move(settings)) {}
};

}  // namespace Quenby::Ads
