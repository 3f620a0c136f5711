/*
 * Drives three ad formats of the mediation SDK from one component. InitializeAds stores the unit
 * ids and starts the SDK; its answer reaches ApplovinInitialized, which subscribes the handlers
 * and starts the first load of each format that has a unit id. Events pass through Listen to the
 * main thread, where they move a format's load state and retry counter or end the ad on screen. A
 * full-screen ad stops the time scale and holds AppOpenAdManager::ResumeFromAds; its hidden or
 * failed event leads to both being released, the caller's callback and the next load.
 */
#include "game/ads/CustomAppLovin.h"

#include <algorithm>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/rx/Scheduler.h"
#include "engine/time/Time.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/LoadingAdsCanvas.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/attribution/AttributionService.h"
#include "game/services/AnalyticsManager.h"

namespace Quenby::Ads {

LUMORA_DEFINE_TYPE(CustomAppLovin, "Quenby.Ads.CustomAppLovin") {}

using sdk::AdEventKind;
using sdk::AdFormat;

namespace {
// Seconds from an accepted interstitial request to the SDK's show call. The loading cover, if
// asked for, is already up by then.
constexpr double kShowDelay = 0.5;
// Seconds for which a closed full-screen ad still holds ResumeFromAds. For interstitials the
// closed callback and the next load wait as long; for rewarded videos both happen at once.
constexpr float kCloseDelay = 1.0f;

void SetResumeFromAds(bool value) {
    if (auto* manager = AppOpenAdManager::Instance()) manager->ResumeFromAds = value;
}
// An app-open ad is on screen or going up: no interstitial or rewarded video goes over it.
bool AppOpenAdUp() {
    // Without a manager the answer is false, so a missing app-open service does not block the
    // other formats.
    auto* manager = AppOpenAdManager::Instance();
    return manager && manager->IsShowingAd();
}
void HideCover() {
    if (auto* cover = LoadingAdsCanvas::Instance()) cover->HideLoading();
}
}  // namespace

std::string CustomAppLovin::C() const { return ToString(); }

// The shift doubles the wait with each failure: 1 gives 2 s, 3 gives 8 s, and 6 or more stays at
// 64 s. The lower clamp matters too, as a shift by a negative count is undefined.
double CustomAppLovin::RetryDelay(int failures) {
    return static_cast<double>(1 << std::clamp(failures, 0, 6));
}

void CustomAppLovin::Listen(AdFormat format, AdEventKind kind, void (CustomAppLovin::*handler)(const sdk::AdEvent&)) {
    // The SDK calls on its own thread: only the queue and a handle cross it, and the handle is
    // read on the main thread, where a destroyed wrapper reads as absent.
    engine::MainThreadQueue* queue = &engine::MainThreadQueue::Of(engine::Runtime::Current());
    engine::Ref<CustomAppLovin> self(this);
    // The id is kept because OnDestroy needs it to unsubscribe.
    subscriptions_.push_back(sdk::AdMediation::Current().Subscribe(format, kind, [queue, self, handler](const sdk::AdEvent& e) {
        // The event is copied into the posted task, since the reference belongs to the SDK's call
        // and the handler runs after that call may have returned.
        queue->Post([self, handler, e] {
            if (CustomAppLovin* wrapper = self.Get()) (wrapper->*handler)(e);
        });
    }));
}

void CustomAppLovin::InitializeAds(const std::vector<AdvertiserSettings>& PlatformSettings, bool, bool enableDebuggerArg,
                                   bool) {
    // Set-up runs once: a second call would subscribe to the SDK's start again. A configuration
    // error is final as well, so a later call with good settings is ignored.
    if (initialized || setUp_ || configurationError_) return;
    const AdvertiserSettings* settings = AndroidEntry(PlatformSettings);
    if (!settings) {
        // Without the Android entry there are no unit ids: every format stays off.
        configurationError_ = true;
        engine::Log::Error(C() + " has no Android ad settings: ads stay off for this run", this);
        return;
    }
    // Marks the time between the request to start and the SDK's answer, while initialized is still
    // false. The unit ids are stored before the SDK starts because the Init methods read them once
    // it answers.
    setUp_ = true;
    bannerId = settings->idBanner;
    interstitialId = settings->idInterstitial;
    rewardedVideoId = settings->idRewarded;
    enableDebugger = enableDebuggerArg;

    auto& mediation = sdk::AdMediation::Current();
    engine::MainThreadQueue* queue = &engine::MainThreadQueue::Of(engine::Runtime::Current());
    engine::Ref<CustomAppLovin> self(this);
    // Subscribed before InitializeSdk so that the answer cannot be missed. As in Listen, the
    // configuration is copied and handled on the main thread.
    subscriptions_.push_back(mediation.OnSdkInitialized([queue, self](const sdk::SdkConfiguration& config) {
        queue->Post([self, config] {
            if (CustomAppLovin* wrapper = self.Get()) wrapper->ApplovinInitialized(config);
        });
    }));
    mediation.SetSdkKey(settings->appId);
    // The user id is the attribution service's device id, which joins with the analytics services.
    mediation.SetUserId(sdk::attribution::AttributionService::Current().DeviceId());
    mediation.InitializeSdk();
    engine::Log::Info(C() + " Start Initialization", this);
}

void CustomAppLovin::SetHasUserConsent(bool consent) {
    // Handed on without a check of initialized and not stored here, so the caller has to pass the
    // answer again if it changes.
    sdk::AdMediation::Current().SetHasUserConsent(consent);
    engine::Log::Info(C() + " has user consent: " + (consent ? "yes" : "no"), this);
}

void CustomAppLovin::ApplovinInitialized(const sdk::SdkConfiguration& configuration) {
    // A repeated answer from the SDK would otherwise subscribe every handler twice, and each paid
    // impression would then be logged twice.
    if (initialized) return;
    engine::Log::Info(C() + " Init Complete", this);
    // Must be set before the Init methods run: LoadInterstitial and LoadRewardedVideo return at
    // once while it is false, and the first loads would be lost.
    initialized = true;
    countryCode_ = configuration.countryCode;
    if (enableDebugger) {
        sdk::AdMediation::Current().ShowMediationDebugger();
        sdk::AdMediation::Current().SetVerboseLogging(true);
    }
    InitBanner();
    InitInterstitial();
    InitRewardVideo();
}

void CustomAppLovin::InitBanner() {
    // An empty unit id switches the format off: no handlers and no load. The other two formats
    // follow the same rule.
    if (bannerId.empty()) return;
    Listen(AdFormat::Banner, AdEventKind::Loaded, &CustomAppLovin::OnBannerLoaded);
    Listen(AdFormat::Banner, AdEventKind::LoadFailed, &CustomAppLovin::OnBannerLoadFailed);
    Listen(AdFormat::Banner, AdEventKind::Clicked, &CustomAppLovin::OnBannerClicked);
    Listen(AdFormat::Banner, AdEventKind::Expanded, &CustomAppLovin::OnBannerExpanded);
    Listen(AdFormat::Banner, AdEventKind::RevenuePaid, &CustomAppLovin::OnRevenuePaid);
    // The handlers are in place before the first request, so its result is heard. No caller waits
    // for this banner, hence the null result callback.
    ShowBanner(BannerPosition::BOTTOM, BannerType::SmartBanner, nullptr);
}

void CustomAppLovin::InitInterstitial() {
    if (interstitialId.empty()) return;
    Listen(AdFormat::Interstitial, AdEventKind::Loaded, &CustomAppLovin::OnInterstitialLoaded);
    Listen(AdFormat::Interstitial, AdEventKind::LoadFailed, &CustomAppLovin::OnInterstitialLoadFailed);
    Listen(AdFormat::Interstitial, AdEventKind::DisplayFailed, &CustomAppLovin::OnInterstitialDisplayFailed);
    Listen(AdFormat::Interstitial, AdEventKind::Hidden, &CustomAppLovin::OnInterstitialHidden);
    Listen(AdFormat::Interstitial, AdEventKind::Clicked, &CustomAppLovin::OnInterstitialClicked);
    Listen(AdFormat::Interstitial, AdEventKind::RevenuePaid, &CustomAppLovin::OnRevenuePaid);
    LoadInterstitial();
}

void CustomAppLovin::InitRewardVideo() {
    if (rewardedVideoId.empty()) return;
    Listen(AdFormat::Rewarded, AdEventKind::Loaded, &CustomAppLovin::OnRewardedLoaded);
    Listen(AdFormat::Rewarded, AdEventKind::LoadFailed, &CustomAppLovin::OnRewardedLoadFailed);
    // Needed for crediting: OnRewardedDisplayed records the impression that the reward and hidden
    // handlers compare against.
    Listen(AdFormat::Rewarded, AdEventKind::Displayed, &CustomAppLovin::OnRewardedDisplayed);
    Listen(AdFormat::Rewarded, AdEventKind::DisplayFailed, &CustomAppLovin::OnRewardedDisplayFailed);
    Listen(AdFormat::Rewarded, AdEventKind::Clicked, &CustomAppLovin::OnRewardedClicked);
    Listen(AdFormat::Rewarded, AdEventKind::Hidden, &CustomAppLovin::OnRewardedHidden);
    Listen(AdFormat::Rewarded, AdEventKind::RewardReceived, &CustomAppLovin::OnRewardReceived);
    Listen(AdFormat::Rewarded, AdEventKind::RevenuePaid, &CustomAppLovin::OnRevenuePaid);
    LoadRewardedVideo();
}

// Loading with retries

void CustomAppLovin::LoadInterstitial() {
    // Only a load in flight blocks a new one. A waiting retry does not, so a close or a return to
    // the foreground may load earlier; the old timer then finds that load in flight and does
    // nothing.
    if (!initialized || interstitialId.empty() || interstitialLoad_ == LoadState::InFlight) return;
    // Cleared before the budget check so that a spent budget leaves the state at Idle and not at
    // WaitingRetry with no timer behind it.
    interstitialLoad_ = LoadState::Idle;
    if (currentRetryInterstitial >= maxRetryCount) return;
    engine::Log::Info(C() + " Load Interstitial", this);
    // Counted before the request, so the failure handler reads 1 after the first failure and waits
    // 2 s. With a maxRetryCount of 3 the waits are 2, 4 and 8 s, and the timer after the third
    // failure sends no request.
    ++currentRetryInterstitial;
    interstitialLoad_ = LoadState::InFlight;
    sdk::AdMediation::Current().LoadInterstitial(interstitialId);
}

void CustomAppLovin::LoadRewardedVideo() {
    // The same gate and budget as LoadInterstitial, with a counter and state of its own, so
    // failures of one format do not use up the other's attempts.
    if (!initialized || rewardedVideoId.empty() || rewardedLoad_ == LoadState::InFlight) return;
    rewardedLoad_ = LoadState::Idle;
    if (currentRetryRewardedVideo >= maxRetryCount) return;
    engine::Log::Info(C() + " Load Rewarded Video", this);
    ++currentRetryRewardedVideo;
    rewardedLoad_ = LoadState::InFlight;
    sdk::AdMediation::Current().LoadRewardedAd(rewardedVideoId);
}

void CustomAppLovin::OnInterstitialLoaded(const sdk::AdEvent&) {
    engine::Log::Info(C() + " interstitial ad was loaded", this);
    interstitialLoad_ = LoadState::Idle;
    // A success restores the whole retry budget for the next ad.
    currentRetryInterstitial = 0;
    OnInterstitialAvailable();
}

void CustomAppLovin::OnInterstitialLoadFailed(const sdk::AdEvent& e) {
    engine::Log::Info(C() + " interstitial ad failed to load: " + sdk::ErrorCodeName(e.error.code), this);
    const int n = currentRetryInterstitial;
    const double d = RetryDelay(n);
    engine::Log::Info(C() + " reloading " + std::to_string(n) + " in " + std::to_string(static_cast<int>(d)) + " sec", this);
    // Keeps refused ShowInterstitial calls from starting a load of their own during the back-off,
    // since those load only from Idle.
    interstitialLoad_ = LoadState::WaitingRetry;
    engine::Ref<CustomAppLovin> self(this);
    engine::Scheduler::MainThread()
        .Schedule(d, [self] {
            if (self) self->LoadInterstitial();
        })
        .AddTo(*this);
}

void CustomAppLovin::OnRewardedLoaded(const sdk::AdEvent&) {
    engine::Log::Info(C() + " rewarded video was successfully loaded", this);
    rewardedLoad_ = LoadState::Idle;
    currentRetryRewardedVideo = 0;
    OnRewardVideoAvailable();
}

void CustomAppLovin::OnRewardedLoadFailed(const sdk::AdEvent& e) {
    engine::Log::Info(C() + " rewarded video failed to load " + sdk::ErrorCodeName(e.error.code) + " " + e.error.message,
                      this);
    const int n = currentRetryRewardedVideo;
    const double d = RetryDelay(n);
    engine::Log::Info(C() + " reloading " + std::to_string(n) + " in " + std::to_string(static_cast<int>(d)) + " sec", this);
    // As for interstitials, a refused ShowRewardVideo leaves the load to this timer while the
    // state is WaitingRetry.
    rewardedLoad_ = LoadState::WaitingRetry;
    engine::Ref<CustomAppLovin> self(this);
    engine::Scheduler::MainThread()
        .Schedule(d, [self] {
            if (self) self->LoadRewardedVideo();
        })
        .AddTo(*this);
}

void CustomAppLovin::OnApplicationFocus(bool focus) {
    if (!focus) return;
    // With the last load of the budget still in flight, the further attempt that this return
    // grants is the reload after its failure, which now finds room for one more.
    if (!IsInterstitialAvailable() && currentRetryInterstitial == maxRetryCount) {
        // Grants one attempt per return: with a maxRetryCount of 5 the counter goes from 5 to 4,
        // and the load raises it to 5 again.
        currentRetryInterstitial = maxRetryCount - 1;
        LoadInterstitial();
    }
    if (!IsRewardVideoAvailable() && currentRetryRewardedVideo == maxRetryCount) {
        currentRetryRewardedVideo = maxRetryCount - 1;
        LoadRewardedVideo();
    }
}

// Interstitial

bool CustomAppLovin::IsInterstitialAvailable() {
    // interstitialPending_ is left out on purpose of the test, which is what lets a second request
    // within the show delay through. The ready time is inclusive: an ad capped until 130 may show
    // at 130.
    return initialized && !interstitialId.empty() && !interstitialShowing_ && !rewardedShowing_ && !AppOpenAdUp() &&
           sdk::AdMediation::Current().IsInterstitialReady(interstitialId) &&
           interstitialReadyTime <= engine::Time::time();
}

bool CustomAppLovin::ShowInterstitial(std::function<void()> InterstitialClosed, const std::string&, bool showLoading,
                                      bool autoDisableLoading) {
    if (!IsInterstitialAvailable()) {
        engine::Log::Info("Interstitial not available or not ready Capping-Time", this);
        // A ready ad that is only capped needs no load, one load at a time is enough, and an ad
        // on screen or about to be loads the next one when it closes.
        if (interstitialLoad_ == LoadState::Idle && !interstitialPending_ && !interstitialShowing_ &&
            !(initialized && sdk::AdMediation::Current().IsInterstitialReady(interstitialId)))
            LoadInterstitial();
        // The callback runs on refusal too, before the return, so a caller that continues from it
        // is not left waiting. Such a caller must not continue a second time on the false result.
        if (InterstitialClosed) InterstitialClosed();
        return false;
    }
    OnInterstitialClosed = std::move(InterstitialClosed);
    autoDisableLoadingInter = autoDisableLoading;
    // From here until the delayed show, rewarded videos are refused and ReleaseResumeFromAds keeps
    // the flag set.
    interstitialPending_ = true;
    if (showLoading) {
        if (auto* cover = LoadingAdsCanvas::Instance()) cover->ShowLoading();
    }
    // From the accepted request on, not only once the ad is up: a return to the foreground
    // within the show delay must not put an app-open ad under the interstitial.
    SetResumeFromAds(true);
    // Drops the timer of an earlier request still in its delay. Otherwise both would fire and the
    // SDK would be asked to show twice.
    obInter.Dispose();
    engine::Ref<CustomAppLovin> self(this);
    obInter = engine::Scheduler::MainThreadIgnoreTimeScale()
                  .Schedule(kShowDelay,
                            [self] {
                                if (self) self->ShowPendingInterstitial();
                            })
                  .AddTo(*this);
    // True means accepted, not shown: the ad can still fail after the delay, and the closed
    // callback then reports the end.
    return true;
}

// Runs when the show delay is over. Only app-open ads are checked again, because a rewarded video
// is refused while an interstitial is pending.
void CustomAppLovin::ShowPendingInterstitial() {
    interstitialPending_ = false;
    // Another full-screen ad came up meanwhile: this one ends as one that could not be shown.
    if (AppOpenAdUp()) {
        EndInterstitialAsFailed("FullscreenAdAlreadyShowing");
        return;
    }
    SetResumeFromAds(true);
    // Set along with the show request because the hidden and failed handlers ignore events while
    // it is false.
    interstitialShowing_ = true;
    sdk::AdMediation::Current().ShowInterstitial(interstitialId);
    // The game stays paused until OnInterstitialHidden or EndInterstitialAsFailed sets the scale
    // to 1, so any new way out of a shown ad has to do the same.
    engine::Time::SetTimeScale(0);
}

void CustomAppLovin::OnInterstitialHidden(const sdk::AdEvent&) {
    if (!interstitialShowing_) return;
    engine::Log::Info(C() + " interstitial ad was closed", this);
    engine::Time::SetTimeScale(1);
    // The cap counts from the close, not from the show: closed at 100 with a capping time of 30,
    // the next interstitial is allowed from 130. A failed display does not move it.
    interstitialReadyTime = engine::Time::time() + static_cast<float>(FirebaseRemoteConfigManager::interstitialCappingTime);
    // interstitialShowing_ stays true during this wait, so no other interstitial or rewarded video
    // is accepted before the callback has its turn.
    StartCoroutine(CloseInterstitialLater());
}

void CustomAppLovin::ReleaseResumeFromAds() {
    // Callers clear their own flag or count first; otherwise their own ad would still count here
    // and the flag would stay set.
    if (interstitialPending_ || interstitialShowing_ || rewardedShowing_ || rewardedClosing_ > 0) return;
    SetResumeFromAds(false);
}

engine::Routine CustomAppLovin::CloseInterstitialLater() {
    co_await engine::WaitForSeconds{kCloseDelay};
    interstitialShowing_ = false;
    ReleaseResumeFromAds();
    // The callback is moved out and the slot emptied before the call. The callback may request
    // another ad, and clearing the slot afterwards would erase the new request's callback.
    if (auto closed = std::move(OnInterstitialClosed)) {
        OnInterstitialClosed = nullptr;
        closed();
    }
    // If the callback has already started a load, the state is InFlight and this call does
    // nothing.
    LoadInterstitial();
    if (autoDisableLoadingInter) HideCover();
}

void CustomAppLovin::OnInterstitialDisplayFailed(const sdk::AdEvent& e) {
    // A failure is taken only while an interstitial is marked as showing, so a stray event cannot
    // end a request still in its delay.
    if (!interstitialShowing_) return;
    EndInterstitialAsFailed(sdk::ErrorCodeName(e.error.code));
}

// The common end for an SDK display failure and for an interstitial stopped before its show. It
// does not wait as a normal close does, and it removes the cover whatever autoDisableLoadingInter
// says, since no ad is left to wait for.
void CustomAppLovin::EndInterstitialAsFailed(const std::string& reason) {
    engine::Log::Error(C() + " interstitial ad failed to display: " + reason, this);
    engine::Time::SetTimeScale(1);
    interstitialShowing_ = false;
    ReleaseResumeFromAds();
    HideCover();
    OnInterstitialFailedToShow(reason);
    LoadInterstitial();
    if (auto closed = std::move(OnInterstitialClosed)) {
        OnInterstitialClosed = nullptr;
        closed();
    }
}

void CustomAppLovin::OnInterstitialClicked(const sdk::AdEvent&) { AnalyticsManager::LogEventClickInterAds(); }

// Rewarded video

bool CustomAppLovin::IsRewardVideoAvailable() {
    // Unlike the interstitial test this one includes interstitialPending_, so a rewarded video
    // cannot start in the half second before an accepted interstitial.
    return initialized && !rewardedVideoId.empty() && !rewardedShowing_ && !interstitialShowing_ && !interstitialPending_ &&
           !AppOpenAdUp() && sdk::AdMediation::Current().IsRewardedAdReady(rewardedVideoId);
}

bool CustomAppLovin::ShowRewardVideo(std::function<void(bool)> CompleteMethod, const std::string&) {
    if (!IsRewardVideoAvailable()) {
        // As for interstitials: no second load, and none while this format's ad is on screen.
        if (rewardedLoad_ == LoadState::Idle && !rewardedShowing_ &&
            !(initialized && sdk::AdMediation::Current().IsRewardedAdReady(rewardedVideoId)))
            LoadRewardedVideo();
        ShowMessage("Ads not ready yet!");
        // CompleteMethod is not called on refusal; the false result is the only answer. This
        // differs from ShowInterstitial, which runs its callback in that case.
        return false;
    }
    OnRewardVideoCompleteMethod = std::move(CompleteMethod);
    rewardedVideoCompleted = false;
    rewardedShowing_ = true;
    // Zero means that the ad is not up yet. It must be reset for each request, or an event of the
    // previous ad could match this one.
    rewardedImpression_ = 0;
    SetResumeFromAds(true);
    sdk::AdMediation::Current().ShowRewardedAd(rewardedVideoId);
    engine::Time::SetTimeScale(0);
    return true;
}

void CustomAppLovin::OnRewardedDisplayed(const sdk::AdEvent& e) {
    // The SDK's events come in order, so the first ad up after the request is its ad.
    if (rewardedShowing_ && rewardedImpression_ == 0) rewardedImpression_ = e.info.impression;
}

void CustomAppLovin::OnRewardReceived(const sdk::AdEvent& e) {
    engine::Log::Info("Rewarded video was completed: " + std::to_string(e.reward.amount) + " " + e.reward.label, this);
    if (!rewardedShowing_ || rewardedImpression_ == 0 || e.info.impression != rewardedImpression_) {
        engine::Log::Info(C() + " the reward came after its ad closed: not credited", this);
        return;
    }
    // Only noted here; the caller hears of it when the ad closes. For impression 7 the order is
    // displayed 7, reward 7, hidden 7, and then complete(true). Without the reward event it is
    // complete(false).
    rewardedVideoCompleted = true;
    OnRewardVideoCompleted();
}

void CustomAppLovin::OnRewardedHidden(const sdk::AdEvent& e) {
    if (!rewardedShowing_ || e.info.impression != rewardedImpression_) return;
    engine::Log::Info(C() + " rewarded video was closed", this);
    engine::Time::SetTimeScale(1);
    // Cleared before the callback, so that the callback finds this format free and may request
    // another ad.
    rewardedShowing_ = false;
    rewardedImpression_ = 0;
    if (auto complete = std::move(OnRewardVideoCompleteMethod)) {
        OnRewardVideoCompleteMethod = nullptr;
        complete(rewardedVideoCompleted);
    }
    LoadRewardedVideo();
    // A count and not a flag, because closes can overlap: with closes at 0 s and 0.6 s, the timer
    // at 1.0 s takes it from 2 to 1 and the flag stays set until 1.6 s.
    ++rewardedClosing_;
    StartCoroutine(ClearResumeFromAdsLater());
}

engine::Routine CustomAppLovin::ClearResumeFromAdsLater() {
    co_await engine::WaitForSeconds{kCloseDelay};
    --rewardedClosing_;
    ReleaseResumeFromAds();
}

void CustomAppLovin::OnRewardedDisplayFailed(const sdk::AdEvent& e) {
    // A failure ends this request's ad only before it went up.
    if (!rewardedShowing_ || rewardedImpression_ != 0) return;
    engine::Log::Info(C() + " rewarded video failed to display " + sdk::ErrorCodeName(e.error.code) + " " + e.error.message,
                      this);
    engine::Time::SetTimeScale(1);
    rewardedShowing_ = false;
    // The app-open flag is released without the one-second wait, unless an earlier rewarded video
    // is still within its own second.
    ReleaseResumeFromAds();
    OnRewardVideoFailedToShow(sdk::ErrorCodeName(e.error.code));
    LoadRewardedVideo();
    if (auto complete = std::move(OnRewardVideoCompleteMethod)) {
        OnRewardVideoCompleteMethod = nullptr;
        // The caller still gets its one answer, false, after the game runs again and the next load
        // has been requested.
        complete(false);
    }
}

void CustomAppLovin::OnRewardedClicked(const sdk::AdEvent&) {
    engine::Log::Info(C() + " rewarded video clicked", this);
    AnalyticsManager::LogEventClickRewardedVideoAds();
}

// Banner

void CustomAppLovin::ShowBanner(BannerPosition position, BannerType type,
                                std::function<void(bool, BannerPosition, BannerType)> result) {
    bannerType = type;
    DisplayResult = std::move(result);
    // A retry left pending would later rebuild the banner at the bottom and undo the position
    // asked for here.
    bannerRetry_.Dispose();
    bannerHidden_ = false;
    if (bannerId.empty()) return;
    auto& mediation = sdk::AdMediation::Current();
    // Each show builds the banner anew, because the placement is given when it is created. That is
    // how a move from bottom to top takes effect.
    mediation.DestroyBanner(bannerId);
    mediation.CreateBanner(bannerId, position == BannerPosition::TOP ? sdk::BannerPlacement::TopCenter
                                                                     : sdk::BannerPlacement::BottomCenter);
    mediation.SetBannerBackgroundColor(bannerId, "#000000FF");
    mediation.ShowBanner(bannerId);
    bannerPosition = position;
}

void CustomAppLovin::HideBanner() {
    bannerRetry_.Dispose();
    bannerHidden_ = true;
    if (!bannerId.empty()) sdk::AdMediation::Current().HideBanner(bannerId);
}

void CustomAppLovin::BannerShown() {
    engine::Log::Info(C() + " banner ad shown", this);
    // The result is reported once per ShowBanner call: whichever of the loaded and expanded events
    // comes first takes the callback, and later ones find it empty.
    if (auto result = std::move(DisplayResult)) {
        DisplayResult = nullptr;
        result(true, bannerPosition, bannerType);
    }
}

void CustomAppLovin::OnBannerLoaded(const sdk::AdEvent&) {
    engine::Log::Info(C() + " banner ad loaded", this);
    // Only a successful load resets the back-off; a new ShowBanner call does not.
    bannerFailures_ = 0;
    BannerShown();
}

void CustomAppLovin::OnBannerExpanded(const sdk::AdEvent&) {
    engine::Log::Info(C() + " banner ad Expanded", this);
    BannerShown();
}

void CustomAppLovin::OnBannerClicked(const sdk::AdEvent&) {
    engine::Log::Info(C() + " banner ad clicked", this);
    AnalyticsManager::LogEventClickBannerAds();
}

void CustomAppLovin::OnBannerLoadFailed(const sdk::AdEvent& e) {
    engine::Log::Info(C() + " banner ad failed to load " + sdk::ErrorCodeName(e.error.code) + " " + e.error.message, this);
    // The banner is made again at the bottom after the same back-off as the other formats, so a
    // network without banners is not asked again every frame. A show or hide before then (the
    // result below may ask for one at once) drops this retry, and a hidden banner stays hidden.
    if (!bannerHidden_) {
        // Raised first, so the waits run 2, 4, 8 s and so on up to 64 s. Unlike the full-screen
        // formats, the banner has no attempt limit and keeps retrying at 64 s.
        const double d = RetryDelay(++bannerFailures_);
        engine::Ref<CustomAppLovin> self(this);
        bannerRetry_ = engine::Scheduler::MainThread()
                           .Schedule(d,
                                     [self] {
                                         if (self) self->ShowBanner(BannerPosition::BOTTOM, BannerType::SmartBanner, nullptr);
                                     })
                           .AddTo(*this);
    }
    if (auto result = std::move(DisplayResult)) {
        DisplayResult = nullptr;
        result(false, bannerPosition, bannerType);
    }
}

// Revenue

void CustomAppLovin::OnRevenuePaid(const sdk::AdEvent& e) {
    // Serves all three formats, telling them apart by the format in the event. The country code is
    // the one the SDK gave at start-up.
    engine::Log::Info("Ad revenue paid", this);
    // Unit ids stay out of analytics: the unit is named by its format.
    lastImpression = ImpressionData{countryCode_, e.info.networkName, e.info.adFormat, e.info.placement, e.info.revenue,
                                    e.info.adFormat};
    // Sent for every paid impression, without waiting for the analytics start-up.
    sdk::analytics::AnalyticsService::Current().LogEvent(
        "ad_impression_pellix", {{"ad_platform", std::string("applovin")},
                                 {"ad_source", e.info.networkName},
                                 {"ad_unit_name", e.info.adFormat},
                                 {"currency", std::string("USD")},
                                 {"value", e.info.revenue},
                                 {"placement", e.info.placement},
                                 {"country_code", countryCode_},
                                 {"ad_format", e.info.adFormat}});
}

void CustomAppLovin::OnDestroy() {
    BaseAds::OnDestroy();
    StopAllCoroutines();
    // Empty if set-up never got as far as the SDK, which is then left untouched. Events already
    // queued when the ids are dropped find no wrapper behind their handle and end there.
    if (!subscriptions_.empty()) {
        auto& mediation = sdk::AdMediation::Current();
        for (int id : subscriptions_) mediation.Unsubscribe(id);
        subscriptions_.clear();
    }
}

}  // namespace Quenby::Ads
