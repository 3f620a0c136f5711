/*
 * Samples reachability once a second and feeds four subscriptions from it: one publishes changes
 * on InternetSubject, one starts the services at the first online sample, and two show or hide the
 * overlay. Only the service start is tied to this component; the others go on after it is
 * destroyed.
 */
#include "game/framework/SdkAutoInitializer.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/ads/Advertisements.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/framework/InternetNotAvailable.h"
#include "game/services/AppTrackingTransparency.h"
#include "game/services/FirebaseManager.h"

namespace Quenby {

LUMORA_DEFINE_TYPE(SdkAutoInitializer, "Quenby.SdkAutoInitializer") {
    t.Field("initAppTrackingTransparency", &SdkAutoInitializer::initAppTrackingTransparency);
    t.Field("initAppOpenAd", &SdkAutoInitializer::initAppOpenAd);
    t.Field("initAdvertisement", &SdkAutoInitializer::initAdvertisement);
    t.Field("initFirebase", &SdkAutoInitializer::initFirebase);
    t.Field("enableDebugLog", &SdkAutoInitializer::enableDebugLog);
}

bool SdkAutoInitializer::IsOnline() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

namespace {
// The overlay may be missing (its scene went, or the game is quitting): then the sample is
// only logged.
InternetNotAvailable* Overlay() {
    InternetNotAvailable* overlay = InternetNotAvailable::Instance();
    if (!overlay) engine::Log::Warning("No InternetNotAvailable to follow connectivity");
    return overlay;
}
}  // namespace

void SdkAutoInitializer::Start() {
    engine::Application::SetSleepTimeout(engine::Application::kNeverSleep);
    engine::Log::SetEnabled(enableDebugLog);

    internetObservable = engine::Observable<long long>::Interval(kPollPeriod, engine::Scheduler::MainThreadIgnoreTimeScale())
                             .Select([](long long) { return IsOnline(); });

    auto subject = InternetSubject;
    // Samples online, online, offline publish twice: true, then false.
    internetObservable.DistinctUntilChanged().Subscribe([subject](bool online) { subject->OnNext(online); });

    engine::Ref<SdkAutoInitializer> self(this);
    // Where comes before Timeout, so offline samples do not count as arrivals: online at 20
    // seconds starts the services, still offline at 60 ends the wait without them. First ends the
    // subscription, so later reconnections do not start them again.
    internetObservable.Where([](bool online) { return online; })
        .Timeout(kStartWindow, engine::Scheduler::MainThreadIgnoreTimeScale())
        .First()
        .Subscribe([self](bool) {
            if (self) self->StartServices();
        })
        .AddTo(this);

    // Takes every offline sample, not just changes, so an overlay that turns up later is still
    // shown at the next one; ShowLoading ignores the repeats.
    internetObservable.Where([](bool online) { return !online; }).Subscribe([](bool) {
        if (auto* overlay = Overlay()) overlay->ShowLoading();
    });
    internetObservable.Where([](bool online) { return online; }).Subscribe([](bool) {
        if (auto* overlay = Overlay()) overlay->HideLoading();
    });
}

// Managers start in this order, each behind its own switch; one without an instance is skipped and
// the rest still start.
void SdkAutoInitializer::StartServices() {
    if (initAppTrackingTransparency) {
        if (auto* att = ATT::AppTrackingTransparency::Instance()) att->Initialize();
    }
    if (initAppOpenAd) {
        if (auto* appOpen = Ads::AppOpenAdManager::Instance()) appOpen->Initialize();
    }
    if (initAdvertisement) {
        if (auto* ads = Ads::Advertisements::Instance()) ads->Initialize();
    }
    if (initFirebase) {
        if (auto* firebase = FirebaseManager::Instance()) firebase->Initialize();
    }
}

}  // namespace Quenby
