/*
 * Describes the ad settings structs to reflection field by field, with each network entry nesting
 * its list of platform settings.
 */
#include "game/ads/AdTypes.h"

#include "game/ads/AdTypeNames.h"

namespace Quenby::Ads {

void AdvertiserSettings::LumoraFields(engine::StructBuilder<AdvertiserSettings>& b) {
    b.Field("platform", &AdvertiserSettings::platform)
        .Field("appId", &AdvertiserSettings::appId)
        .Field("idBanner", &AdvertiserSettings::idBanner)
        .Field("idInterstitial", &AdvertiserSettings::idInterstitial)
        .Field("idRewarded", &AdvertiserSettings::idRewarded);
}

void Advertiser::LumoraFields(engine::StructBuilder<Advertiser>& b) {
    // The advertiserScript reference is not registered, because it is bound to a live component at
    // run time.
    b.Field("advertiser", &Advertiser::advertiser).Field("advertiserSettings", &Advertiser::advertiserSettings);
}

}  // namespace Quenby::Ads
