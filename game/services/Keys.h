/*
 * Holds the key texts as compile-time constants, so that registering a default and reading its
 * value use the same spelling; a key that differed between the two would miss its default.
 */
#pragma once
#include <string_view>

// Names of the remote-configuration values.
struct Keys {
    static constexpr std::string_view ConfigAdCappingTime = "ad_capping_time";
    static constexpr std::string_view ConfigIntersStartLevel = "inters_start_level";
    static constexpr std::string_view ConfigPopupRateUsLevel = "popup_rate_us_level";
    static constexpr std::string_view ConfigLevel = "level_config";
    static constexpr std::string_view ConfigAoaIdTier1And = "aoa_id_tier_1_AND";
    static constexpr std::string_view ConfigAoaIdTier2And = "aoa_id_tier_2_AND";
    static constexpr std::string_view ConfigAoaIdTier3And = "aoa_id_tier_3_AND";
    static constexpr std::string_view ConfigPositionShowInter = "position_show_inter";
    static constexpr std::string_view EventUpdateRemoteConfig = "UpdateRemoteConfigs";
};
