/*
 * Loads app-open ads through the mobile-ads SDK, holds one at a time and shows it when the app
 * comes to the foreground. Initialization leads to the first load; a failed load moves on to the
 * next tier, and a dismissed, expired or unpresentable ad is replaced by a new load. SDK callbacks
 * are posted to the main-thread queue, so the handlers change the state flags there without locks.
 * Loading, waiting to present and presenting are tracked by separate flags, which keep requests
 * from overlapping.
 */
#include "game/ads/CustomAppOpenAdmob.h"

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/StringFormat.h"
#include "engine/time/WallClock.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/framework/GameMessages.h"
#include "game/framework/GameUtils.h"
#include "sdk/ads/MobileAds.h"
#include "game/services/AnalyticsManager.h"

namespace Quenby::Ads {

LUMORA_DEFINE_TYPE(CustomAppOpenAdmob, "Quenby.Ads.CustomAppOpenAdmob") {}

namespace {
// Work from the SDK's thread runs on the main thread, and only while the wrapper lives.
template <class F>
std::function<void()> OnMain(engine::Ref<CustomAppOpenAdmob> self, F work) {
    // The queue is looked up here, while the callback is being built, so the SDK's thread never
    // has to ask for the current runtime.
    engine::MainThreadQueue* queue = &engine::MainThreadQueue::Of(engine::Runtime::Current());
    return [queue, self, work] {
        queue->Post([self, work] {
            // Checked after the hop to the main thread, because the wrapper can be destroyed while
            // the work is still queued.
            if (CustomAppOpenAdmob* wrapper = self.Get()) work(*wrapper);
        });
    };
}
}  // namespace

// Only the first call counts; later ones return before touching the settings, so the unit ids and
// the test flag stay fixed. The ids must be stored before the SDK starts, since InitComplete goes
// straight on to a load that reads them.
void CustomAppOpenAdmob::InitializeAds(const AppOpenAdvertiserSettings& settings, bool enableTestAdArg) {
    if (initializeCalled_) return;
    initializeCalled_ = true;
    enableTestAd = enableTestAdArg;
    ID_TIER_1 = settings.ID_TIER_1;
    ID_TIER_2 = settings.ID_TIER_2;
    ID_TIER_3 = settings.ID_TIER_3;
    ID_TEST = kTestUnitId;
    sdk::MobileAds::Current().Initialize(OnMain(engine::Ref<CustomAppOpenAdmob>(this), [](CustomAppOpenAdmob& w) {
        w.InitComplete();
    }));
}

void CustomAppOpenAdmob::SetHasUserConsent(bool consent) {
    sdk::MobileAds::Current().SetHasUserConsent(consent);
    engine::Log::Info(std::string("AOA has user consent: ") + (consent ? "yes" : "no"), this);
}

void CustomAppOpenAdmob::InitComplete() {
    engine::Log::Info("InitComplete AOA Admob", this);
    auto& mobileAds = sdk::MobileAds::Current();
    mobileAds.SetiOSAppPauseOnBackground(true);
    engine::MainThreadQueue* queue = &engine::MainThreadQueue::Of(engine::Runtime::Current());
    engine::Ref<CustomAppOpenAdmob> self(this);
    // Written out instead of using OnMain because the callback carries an argument, which is
    // copied into the queued work.
    appStateListener_ = mobileAds.AddAppStateListener([queue, self](sdk::AppState state) {
        queue->Post([self, state] {
            if (CustomAppOpenAdmob* wrapper = self.Get()) wrapper->OnAppStateChanged(state);
        });
    });
    LoadAppOpenAd(nullptr);
}

void CustomAppOpenAdmob::LoadAppOpenAd(std::function<void()> actionLoadDone) {
    // One load at a time: a dismissal and a failed presentation of the same ad both reload.
    if (loading_) return;
    // Any index other than 2 or 3 falls back to the first tier.
    std::string id = tierIndex == 3 ? ID_TIER_3 : tierIndex == 2 ? ID_TIER_2 : ID_TIER_1;
    // The test unit replaces the id of whichever tier is current, but failures still advance the
    // tier, so a failing test run asks for the same unit up to three times.
    if (enableTestAd) id = ID_TEST;
    // Unit ids stay out of the log.
    engine::Log::Info(engine::Format("Start request Open App Ads: Test {0}- Tier{1}- ID:{2}", enableTestAd ? "True" : "False",
                                     tierIndex, "(withheld)"),
                      this);
    loading_ = true;
    const int tier = tierIndex;
    engine::MainThreadQueue* queue = &engine::MainThreadQueue::Of(engine::Runtime::Current());
    engine::Ref<CustomAppOpenAdmob> self(this);
    sdk::MobileAds::Current().LoadAppOpenAd(
        id, sdk::ScreenOrientation::Portrait, sdk::AdRequest{},
        [queue, self, tier, done = std::move(actionLoadDone)](std::shared_ptr<sdk::AppOpenAd> loaded,
                                                              std::optional<sdk::AdError> error) {
            queue->Post([self, tier, done, loaded, error] {
                CustomAppOpenAdmob* wrapper = self.Get();
                if (!wrapper) return;
                // A callback with neither an error nor an ad counts as a failure too.
                if (error || !loaded) wrapper->OnLoadFailed(tier, error ? error->message : "no ad");
                else wrapper->OnLoaded(tier, loaded, done);
            });
        });
}

// Steps down one tier and retries. Starting from 1, failures give 2, then 3, then 4, which resets
// the index to 1 and ends the chain without another request; the next load begins at the first
// tier again.
void CustomAppOpenAdmob::OnLoadFailed(int tier, const std::string& reason) {
    // Cleared before the retry below, which LoadAppOpenAd would otherwise refuse.
    loading_ = false;
    engine::Log::Info(engine::Format("Failed to load AOA tier {0} - id: {1}. Reason: {2}", tier, "(withheld)", reason), this);
    ++tierIndex;
    if (tierIndex > 3) {
        tierIndex = 1;
        return;
    }
    LoadAppOpenAd(nullptr);
}

void CustomAppOpenAdmob::OnLoaded(int, std::shared_ptr<sdk::AppOpenAd> loaded, std::function<void()> actionLoadDone) {
    loading_ = false;
    engine::Log::Info("LoadAppOpenAd App open ad is loaded", this);
    ad = std::move(loaded);
    tierIndex = 1;
    loadTime = engine::WallClock::Current().UtcNow();
    // Runs last, when the ad and its load time are in place, so the callback may show the ad at
    // once.
    if (actionLoadDone) actionLoadDone();
}

bool CustomAppOpenAdmob::IsAppOpenAdAvailable() {
    if (!ad) return false;
    // Fractional hours: an ad loaded 3 h 30 min ago gives 3.5 and is available, while one at
    // exactly 4.0 is not.
    const double hours =
        std::chrono::duration<double, std::ratio<3600>>(engine::WallClock::Current().UtcNow() - loadTime).count();
    return hours < kExpiryHours;
}

// Returns true once the SDK has been asked to show the ad, which is before OnPresented confirms
// it. On false the callback is neither stored nor called.
bool CustomAppOpenAdmob::ShowAppOpenAd(std::function<void()> AppOpenAdClosed) {
    if (!IsAppOpenAdAvailable() || isShowingAd || showPending_) return false;
    // Another full-screen ad is up, going up or has just closed (or the consent question is
    // open): one full-screen ad at a time.
    if (AppOpenAdManager* manager = AppOpenAdManager::Instance(); manager && manager->ResumeFromAds) return false;
    engine::Ref<CustomAppOpenAdmob> self(this);
    sdk::AppOpenAd::Handlers handlers;
    handlers.closed = OnMain(self, [](CustomAppOpenAdmob& w) { w.OnDismissed(); });
    engine::MainThreadQueue* queue = &engine::MainThreadQueue::Of(engine::Runtime::Current());
    handlers.failed = [queue, self](const sdk::AdError& error) {
        // The message is copied out because the error reference need not outlive the SDK's call.
        queue->Post([self, message = error.message] {
            if (CustomAppOpenAdmob* wrapper = self.Get()) wrapper->OnFailedToPresent(message);
        });
    };
    handlers.opened = OnMain(self, [](CustomAppOpenAdmob& w) { w.OnPresented(); });
    handlers.impression = OnMain(self, [](CustomAppOpenAdmob& w) { w.OnImpression(); });
    handlers.paid = [queue, self](const sdk::AdValue& value) {
        queue->Post([self, value] {
            if (CustomAppOpenAdmob* wrapper = self.Get()) wrapper->OnPaid(value.currencyCode, value.valueMicros);
        });
    };
    ad->SetHandlers(std::move(handlers));
    appOpenAdClosed = std::move(AppOpenAdClosed);
    // Set before Show, so a second request arriving before the ad is presented is turned away;
    // OnPresented, OnDismissed and OnFailedToPresent clear it.
    showPending_ = true;
    ad->Show();
    engine::Log::Info("=== Show AOA ===", this);
    return true;
}

void CustomAppOpenAdmob::OnPresented() {
    engine::Log::Info("Displayed app open ad", this);
    showPending_ = false;
    isShowingAd = true;
}

// The ad and both flags are cleared before the message and the callback go out, so their receivers
// find no ad showing. If the callback starts a load itself, the one at the end does nothing.
void CustomAppOpenAdmob::OnDismissed() {
    engine::Log::Info("Closed app open ad", this);
    ad = nullptr;
    showPending_ = false;
    isShowingAd = false;
    GameUtils::RaiseMessage(GameMessages::AppOpenAdMessage{AppOpenAdState::CLOSED});
    if (appOpenAdClosed) appOpenAdClosed();
    LoadAppOpenAd(nullptr);
}

void CustomAppOpenAdmob::OnFailedToPresent(const std::string& reason) {
    engine::Log::Info(engine::Format("Failed to present the ad (reason: {0})", reason), this);
    showPending_ = false;
    ad = nullptr;
    LoadAppOpenAd(nullptr);
}

void CustomAppOpenAdmob::OnImpression() {
    engine::Log::Info("Recorded ad impression", this);
    AnalyticsManager::LogEventClickAOAAds();
}

// The amount is logged in micros, millionths of a currency unit: 1500000 stands for 1.5.
void CustomAppOpenAdmob::OnPaid(const std::string& currency, long long micros) {
    engine::Log::Info(engine::Format("Received paid event. (currency: {0}, value: {1}", currency, micros), this);
}

void CustomAppOpenAdmob::OnAppStateChanged(sdk::AppState state) {
    AppOpenAdManager* manager = AppOpenAdManager::Instance();
    // Runs ahead of the manager checks, so an expired ad is replaced even when nothing may be
    // shown now. The show attempt below then finds no ad and returns false.
    if (state == sdk::AppState::Foreground && ad && !IsAppOpenAdAvailable() && !loading_) {
        // An expired ad is never shown; replace it so app-open ads go on in a long run.
        ad = nullptr;
        tierIndex = 1;
        LoadAppOpenAd(nullptr);
    }
    if (!manager || manager->ResumeFromAds) return;
    if (state == sdk::AppState::Foreground && manager->enableAds) ShowAppOpenAd(nullptr);
}

void CustomAppOpenAdmob::OnDestroy() {
    // Zero means no listener was registered, as when initialization never completed.
    if (appStateListener_) sdk::MobileAds::Current().RemoveAppStateListener(appStateListener_);
    appStateListener_ = 0;
}

}  // namespace Quenby::Ads
