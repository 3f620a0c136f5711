#pragma once
#include <string_view>

// Names of the attribution events of their own; the events the game sends to attribution
// mostly reuse the analytics names.
struct AppsFlyerStringEvent {
    static constexpr std::string_view af_inters_api_called = "af_inters_api_called";
    static constexpr std::string_view af_inters_ad_eligible = "af_inters_ad_eligible";
    static constexpr std::string_view af_inters_displayed = "af_inters_displayed";
    static constexpr std::string_view af_rewarded_ad_eligible = "af_rewarded_ad_eligible";
    static constexpr std::string_view af_rewarded_api_called = "af_rewarded_api_called";
    static constexpr std::string_view af_rewarded_ad_displayed = "af_rewarded_ad_displayed";
    static constexpr std::string_view af_rewarded_ad_completed = "af_rewarded_ad_completed";
};
