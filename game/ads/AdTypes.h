#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
template <class T>
struct StructBuilder;
}  // namespace engine

namespace Quenby::Ads {

class ICustomAds;

enum class SupportedAdvertisers { None = 0, Admob = 1, AppLovin = 2, IronSource = 3 };
enum class SupportedPlatforms { Android = 0, IOS = 1, Windows = 2 };
enum class BannerPosition { TOP = 0, BOTTOM = 1 };
enum class BannerType { Banner = 0, SmartBanner = 1, Adaptive = 2 };

// The ad-mediation settings of one platform.
struct AdvertiserSettings {
    SupportedPlatforms platform = SupportedPlatforms::Android;
    std::string appId;
    std::string idBanner;
    std::string idInterstitial;
    std::string idRewarded;

    AdvertiserSettings() = default;
    AdvertiserSettings(SupportedPlatforms platform, std::string appId, std::string idBanner, std::string idInterstitial,
                       std::string idRewarded)
        : platform(platform), appId(std::move(appId)), idBanner(std::move(idBanner)),
          idInterstitial(std::move(idInterstitial)), idRewarded(std::move(idRewarded)) {}

    static void LumoraFields(engine::StructBuilder<AdvertiserSettings>& b);
};

// A wrapper bound to its network. The wrapper is a component (on the facade's own object), held
// weakly so that a wrapper destroyed meanwhile reads as absent; editor entries leave it empty.
struct Advertiser {
    engine::Ref<ICustomAds> advertiserScript;
    SupportedAdvertisers advertiser = SupportedAdvertisers::None;
    std::vector<AdvertiserSettings> advertiserSettings;

    Advertiser() = default;
    Advertiser(engine::Ref<ICustomAds> script, SupportedAdvertisers advertiser, std::vector<AdvertiserSettings> settings)
        : advertiserScript(std::move(script)), advertiser(advertiser), advertiserSettings(std::move(settings)) {}

    static void LumoraFields(engine::StructBuilder<Advertiser>& b);
};

// The Android entry of a settings list, or null: a list without one is a configuration error.
template <class S>
const S* AndroidEntry(const std::vector<S>& list) {
    for (const S& s : list)
        if (s.platform == SupportedPlatforms::Android) return &s;
    return nullptr;
}

}  // namespace Quenby::Ads
