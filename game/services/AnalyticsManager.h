#pragma once
#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"

namespace Quenby {
class FirebaseManager;
}

// The one place where the game reports what happens to the outside. Every operation is static
// and main-thread only: it builds one catalogue event and hands it to the analytics sink
// (forwarded once the analytics service has started) and, where the event has one, to the
// attribution sink (always).
class AnalyticsManager : public engine::MonoBehaviour {
    LUMORA_OBJECT(AnalyticsManager, engine::MonoBehaviour)
public:
    static constexpr std::string_view kInterPassedKey = "impdau_inter_passed";
    static constexpr std::string_view kRewardPassedKey = "impdau_reward_passed";
    static constexpr std::string_view kDaysPlayedKey = "days_played";
    static constexpr std::string_view kLatestDayKey = "latest_day";

    // The analytics sink; null while the game is shutting down.
    [[nodiscard]] static Quenby::FirebaseManager* m_FirebaseManager();

    static void LogEventLevelStart(int level);
    static void LogEventLevelPassed(int level, int time_played);
    static void LogEventLevelFailed(int level, int time_played);
    static void LogEventClickHint(int level);
    static void LogEventShowInterstitial(int level, const std::string& placement);
    static void LogEventImpdauInterPassed();
    static void LogEventShowReward(int level, const std::string& placement);
    static void LogEventImpdauRewardPassed();
    static void LogEventClickInterAds();
    static void LogEventClickRewardedVideoAds();
    static void LogEventClickBannerAds();
    static void LogEventClickAOAAds();
    static void LogEventInterstitialAvailable();
    static void LogEventInterstitialFailToShow(const std::string& errormsg);
    static void LogEventRewardVideoAvailable();
    static void LogEventRewardVideoFailToShow(const std::string& errormsg);
    static void LogEventRewardAdComplete();
    // Counts a new play day (day of the year, local time) and reports the count.
    static void SetUserPropertyDayPlaying();

    [[nodiscard]] static std::string HasInternet();
};
