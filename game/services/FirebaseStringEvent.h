/*
 * Gives the analytics names as compile-time views over string literals, so they need no
 * construction at run time and data() is null-terminated for calls that want a C string.
 */
#pragma once
#include <string_view>

// Names of the analytics events and user properties.
struct FirebaseStringEvent {
    static constexpr std::string_view level_engage = "level_engage";
    static constexpr std::string_view level_engage_passed = "level_engage_passed";
    static constexpr std::string_view impdau_inter_passed = "impdau_inter_passed";
    static constexpr std::string_view impdau_reward_passed = "impdau_reward_passed";
    static constexpr std::string_view level_start = "level_start";
    static constexpr std::string_view level_win = "level_win";
    static constexpr std::string_view level_lose = "level_lose";
    static constexpr std::string_view click_hint = "click_hint";
    // From here on the identifier and the text often differ: show_interstitial_ads holds
    // "interstitial_show". Search for the text as well as the identifier when tracing an event,
    // and remember that changing a text renames the event for whatever receives it.
    static constexpr std::string_view show_interstitial_ads = "interstitial_show";
    static constexpr std::string_view interstitial_ads_available = "ad_inter_load";
    static constexpr std::string_view interstitial_ads_fail_show = "ad_inter_fail";
    static constexpr std::string_view ad_click_interstitial = "ad_click_interstitial";
    static constexpr std::string_view show_rewarded_ads = "rewarded_video_show";
    static constexpr std::string_view rewarded_ads_available = "ads_reward_offer";
    static constexpr std::string_view rewarded_ads_fail_show = "ads_reward_fail";
    static constexpr std::string_view ad_click_reward = "ad_click_reward";
    static constexpr std::string_view ad_click_banner = "ad_click_banner";
    static constexpr std::string_view daysPlaying = "days_playing";
    static constexpr std::string_view level_reach = "level_reach";
    static constexpr std::string_view ad_click_AOA = "ad_OnAdDidRecordImpression_aoa";
};
