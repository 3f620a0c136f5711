/*
 * Registers the app-open wrapper base with the reflection system and exposes the platform, app id
 * and three tier ids of the app-open settings as named fields.
 */
#include "game/ads/BaseAppOpenAds.h"

#include "engine/core/Reflection.h"
#include "game/ads/AdTypeNames.h"

namespace Quenby::Ads {

LUMORA_DEFINE_TYPE(BaseAppOpenAds, "Quenby.Ads.BaseAppOpenAds") {}

void AppOpenAdvertiserSettings::LumoraFields(engine::StructBuilder<AppOpenAdvertiserSettings>& b) {
    b.Field("platform", &AppOpenAdvertiserSettings::platform)
        .Field("appId", &AppOpenAdvertiserSettings::appId)
        .Field("ID_TIER_1", &AppOpenAdvertiserSettings::ID_TIER_1)
        .Field("ID_TIER_2", &AppOpenAdvertiserSettings::ID_TIER_2)
        .Field("ID_TIER_3", &AppOpenAdvertiserSettings::ID_TIER_3);
}

}  // namespace Quenby::Ads
