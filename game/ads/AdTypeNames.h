#pragma once
// Names of the ad enums in content; included by the sources that reflect ad settings.
#include "engine/core/Reflection.h"
#include "game/ads/AdTypes.h"

namespace Quenby::Ads {

LUMORA_ENUM_NAMES(SupportedAdvertisers, {SupportedAdvertisers::None, "None"}, {SupportedAdvertisers::Admob, "Admob"},
                  {SupportedAdvertisers::AppLovin, "AppLovin"}, {SupportedAdvertisers::IronSource, "IronSource"})
LUMORA_ENUM_NAMES(SupportedPlatforms, {SupportedPlatforms::Android, "Android"}, {SupportedPlatforms::IOS, "IOS"},
                  {SupportedPlatforms::Windows, "Windows"})

}  // namespace Quenby::Ads
