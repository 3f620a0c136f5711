/*
 * Turns each game event into a name with its values and passes it on through two small helpers,
 * one for each sink. Analytics goes by way of FirebaseManager, which drops whatever comes before
 * it has loaded, while Attribution calls its service directly with no such gate. The impression
 * totals and the play-day count are kept in PlayerPrefs, so they carry on from one run to the
 * next.
 */
#include "game/services/AnalyticsManager.h"

#include <chrono>
#include <ctime>
#include <map>

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "game/services/AppsFlyerStringEvent.h"
#include "game/services/FirebaseManager.h"
#include "game/services/FirebaseStringEvent.h"
#include "sdk/attribution/AttributionService.h"

LUMORA_DEFINE_TYPE(AnalyticsManager, "AnalyticsManager") {}

namespace {

using Parameters = std::vector<sdk::analytics::Parameter>;
using Values = std::map<std::string, std::string>;

// The sink is looked up on each call and may be null; the event is then skipped, so callers need
// no check of their own.
void Analytics(std::string_view name, Parameters parameters) {
    if (auto* firebase = AnalyticsManager::m_FirebaseManager()) firebase->LogAnalyticsEvent(name, std::move(parameters));
}
void Analytics(std::string_view name) {
    if (auto* firebase = AnalyticsManager::m_FirebaseManager()) firebase->LogAnalyticsEvent(name);
}
void Attribution(std::string_view name, const Values& values = {}) {
    sdk::attribution::AttributionService::Current().SendEvent(name, values);
}

sdk::analytics::Parameter Text(const char* name, std::string value) { return {name, std::move(value)}; }
// Sends the number as text: level 12 goes out as "12". LogPassed does not use this and gives
// analytics a 64-bit integer.
sdk::analytics::Parameter Number(const char* name, int value) { return {name, std::to_string(value)}; }

// Returns the count with this call included. A missing key reads as 0, so the first call stores
// and returns 1.
int CountUp(std::string_view key) {
    int count = engine::PlayerPrefs::GetInt(key, 0) + 1;
    engine::PlayerPrefs::SetInt(key, count);
    return count;
}

// Reports the running total and not a single impression: with 2 stored, this call stores 3 and
// sends 3 to analytics and "3" to attribution.
void LogPassed(std::string_view key, std::string_view name) {
    // Stored before the gate, so the count goes on while analytics has not started.
    int count = CountUp(key);
    Analytics(name, {{"ImpdauPassed", static_cast<std::int64_t>(count)}});
    Attribution(name, {{"ImpdauPassed", std::to_string(count)}});
}

int DayOfYearNow() {
    std::time_t local = std::chrono::system_clock::to_time_t(engine::WallClock::Current().LocalNow());
    std::tm tm{};
    // LocalNow already has the local offset in it, so the time is split as if it were UTC;
    // localtime_r would add the offset a second time.
    gmtime_r(&local, &tm);
    // tm_yday counts from 0, so 1 January gives 1 and 31 December gives 365, or 366 in a leap
    // year.
    return tm.tm_yday + 1;
}

}  // namespace

Quenby::FirebaseManager* AnalyticsManager::m_FirebaseManager() { return Quenby::Singleton<Quenby::FirebaseManager>::Instance(); }

void AnalyticsManager::LogEventLevelStart(int level) {
    Analytics(FirebaseStringEvent::level_start, {Number("level", level)});
}

void AnalyticsManager::LogEventLevelPassed(int level, int time_played) {
    Analytics(FirebaseStringEvent::level_win, {Number("level", level), Number("time", time_played)});
    // A user property stays with the player and not with this one event; it takes the level of
    // this call as it is.
    if (auto* firebase = m_FirebaseManager()) firebase->SetUserProperty(FirebaseStringEvent::level_reach, std::to_string(level));
}

void AnalyticsManager::LogEventLevelFailed(int level, int time_played) {
    Analytics(FirebaseStringEvent::level_lose, {Number("level", level), Number("time", time_played)});
}

void AnalyticsManager::LogEventClickHint(int level) {
    Analytics(FirebaseStringEvent::click_hint, {Number("level", level)});
}

void AnalyticsManager::LogEventShowInterstitial(int level, const std::string& placement) {
    Analytics(FirebaseStringEvent::show_interstitial_ads, {Number("level", level), Text("placement", placement)});
    // Attribution gets the bare name; level and placement go to analytics only.
    Attribution(FirebaseStringEvent::show_interstitial_ads);
}

void AnalyticsManager::LogEventImpdauInterPassed() { LogPassed(kInterPassedKey, FirebaseStringEvent::impdau_inter_passed); }

void AnalyticsManager::LogEventShowReward(int level, const std::string& placement) {
    Analytics(FirebaseStringEvent::show_rewarded_ads, {Number("level", level), Text("placement", placement)});
    Attribution(FirebaseStringEvent::show_rewarded_ads);
}

void AnalyticsManager::LogEventImpdauRewardPassed() {
    LogPassed(kRewardPassedKey, FirebaseStringEvent::impdau_reward_passed);
}

void AnalyticsManager::LogEventClickInterAds() { Analytics(FirebaseStringEvent::ad_click_interstitial); }
void AnalyticsManager::LogEventClickRewardedVideoAds() { Analytics(FirebaseStringEvent::ad_click_reward); }
void AnalyticsManager::LogEventClickBannerAds() { Analytics(FirebaseStringEvent::ad_click_banner); }
void AnalyticsManager::LogEventClickAOAAds() { Analytics(FirebaseStringEvent::ad_click_AOA); }

void AnalyticsManager::LogEventInterstitialAvailable() {
    Analytics(FirebaseStringEvent::interstitial_ads_available);
    // The two sinks know this event by different names, so the attribution name comes from its own
    // list.
    Attribution(AppsFlyerStringEvent::af_inters_api_called);
}

void AnalyticsManager::LogEventInterstitialFailToShow(const std::string& errormsg) {
    Analytics(FirebaseStringEvent::interstitial_ads_fail_show, {Text("errormsg", errormsg)});
}

void AnalyticsManager::LogEventRewardVideoAvailable() {
    Analytics(FirebaseStringEvent::rewarded_ads_available);
    Attribution(AppsFlyerStringEvent::af_rewarded_api_called);
}

void AnalyticsManager::LogEventRewardVideoFailToShow(const std::string& errormsg) {
    Analytics(FirebaseStringEvent::rewarded_ads_fail_show, {Text("errormsg", errormsg)});
}

// Goes to attribution alone; analytics gets nothing from this call.
void AnalyticsManager::LogEventRewardAdComplete() { Attribution(AppsFlyerStringEvent::af_rewarded_ad_completed); }

void AnalyticsManager::SetUserPropertyDayPlaying() {
    int days = engine::PlayerPrefs::GetInt(kDaysPlayedKey, 0);
    // Day numbers start at 1, so the default of -1 matches none of them and the very first call
    // counts as a new day.
    int last = engine::PlayerPrefs::GetInt(kLatestDayKey, -1);
    int today = DayOfYearNow();
    // A second call on the same day ends here, with nothing stored or sent. Any other day number
    // counts, not just the next one: with 4 days stored, going from day 365 to day 1 stores and
    // sends 5.
    if (last == today) return;
    ++days;
    // Both values are stored before the sink is looked up, so the count goes on even when there is
    // no sink.
    engine::PlayerPrefs::SetInt(kDaysPlayedKey, days);
    engine::PlayerPrefs::SetInt(kLatestDayKey, today);
    if (auto* firebase = m_FirebaseManager()) firebase->SetUserProperty(FirebaseStringEvent::daysPlaying, std::to_string(days));
}

std::string AnalyticsManager::HasInternet() {
    // Every state other than NotReachable gives "Yes", whatever the kind of network.
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable ? "Yes" : "No";
}
