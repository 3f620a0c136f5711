/*
 * Simulates an ad SDK by deciding the outcome of a load or show when it is called and scheduling
 * the events that report it on thread_. A frame hook pumps that thread: the atDue part of an item
 * changes state such as showing_ or a unit's ready flag on the main thread, then Deliver calls the
 * matching listeners. Outcomes come from the profile's scripted words first and then from a seeded
 * generator, so the same calls in the same order repeat their answers. A load made before
 * initialisation has finished is answered with a failure.
 */
#include "sdk/ads/AdMediation.h"

#include <cmath>

#include "engine/input/ScreenCover.h"

namespace sdk {

const char* ErrorCodeName(ErrorCode code) noexcept {
    switch (code) {
        case ErrorCode::NoFill: return "NoFill";
        case ErrorCode::NetworkError: return "NetworkError";
        case ErrorCode::AdNotReady: return "AdNotReady";
        case ErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case ErrorCode::DisplayFailed: return "DisplayFailed";
        case ErrorCode::NotInitialized: return "NotInitialized";
    }
    // Reached only by a value that is none of the enumerators; with no default in the switch,
    // compilers can warn when a new enumerator lacks a case.
    return "Unspecified";
}

const char* AdFormatName(AdFormat format) noexcept {
    switch (format) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::Banner: return "BANNER";
    }
    return "UNKNOWN";
}

AdMediation::AdMediation(engine::Runtime& world) : world_(world) {
    // Creates thread_ before the hook is registered, because the hook dereferences it. The hook
    // reads thread_ through this on each pump, so a later SetProfile can swap the thread without
    // registering again.
    SetProfile(AdProfile::Selected());
    // Early in the frame, so that inline answers reach the main-thread queue of the same frame.
    hook_ = world_.AddHook(engine::FramePhase::Time, [this] { thread_->Pump(Now()); }, 100);
}

AdMediation::~AdMediation() {
    // The hook goes first, so that no pump reaches thread_ once it is reset.
    world_.RemoveHook(hook_);
    // thread_ is declared before the listener maps and their lock, so implicit destruction would
    // take those down first, while a callback could still be using them.
    thread_.reset();
}

AdMediation& AdMediation::Current() { return engine::Runtime::Current().Module<AdMediation>(); }

void AdMediation::SetProfile(const AdProfile& profile) {
    // The old thread's close of an ad on screen is dropped with it: the ad goes with it.
    if (showing_) {
        showing_ = false;
        engine::ScreenCover::Of(world_).Hide(this);
    }
    profile_ = profile;
    thread_ = std::make_unique<SdkThread>(profile_.worker);
    thread_->SetJitter(profile_.seed * 2654435761u + 1, profile_.jitter);
    thread_->SetWaitForDelivery(profile_.waitForCallbacks);
    // Gives each seed its own odd starting state: seed 0 gives 1, seed 1 gives 3, seed 2 gives 5.
    random_ = (static_cast<std::uint64_t>(profile_.seed) << 1) | 1;
    for (auto& i : loadScript_) i = 0;
    for (auto& i : displayScript_) i = 0;
}

double AdMediation::Now() const { return world_.realtime(); }

double AdMediation::Uniform() {
    // splitmix64: the same sequence for a seed on every machine.
    std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd, so
    // the result is at least 0 and below 1. In Draw a rate of 0 therefore never succeeds and a
    // rate of 1 always does.
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

// A scripted answer advances next and leaves the generator untouched. With the script "fill",
// "no-fill" and yes as "fill", the first call gives true, the second false, and the third falls to
// the rate.
bool AdMediation::Draw(std::vector<std::string>& script, std::size_t& next, const char* yes, double rate) {
    if (next < script.size()) return script[next++] == yes;
    return Uniform() < rate;
}

const AdFormatBehaviour& AdMediation::Behaviour(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial: return profile_.interstitial;
        case AdFormat::Rewarded: return profile_.rewarded;
        case AdFormat::Banner: return profile_.banner;
    }
    return profile_.interstitial;
}

// Consent is read when the info is built, so a change made while an event waits does not alter it.
// Unknown consent counts as not granted.
AdInfo AdMediation::InfoFor(AdFormat format, const std::string& unit) const {
    return AdInfo{unit, AdFormatName(format), profile_.networkName, "", profile_.revenue, consent_ == UserConsent::Granted};
}

// Both kinds of listener take ids from one counter, so an id belongs to a single map and
// Unsubscribe can try both.
int AdMediation::OnSdkInitialized(InitListener listener) {
    std::lock_guard lock(listenersLock_);
    initListeners_.emplace(++nextListener_, std::move(listener));
    return nextListener_;
}

int AdMediation::Subscribe(AdFormat format, AdEventKind kind, EventListener listener) {
    std::lock_guard lock(listenersLock_);
    listeners_.emplace(++nextListener_, Subscription{format, kind, std::move(listener)});
    return nextListener_;
}

// An unknown id does nothing. A listener that Deliver has already copied may still run after this
// returns.
void AdMediation::Unsubscribe(int id) {
    std::lock_guard lock(listenersLock_);
    initListeners_.erase(id);
    listeners_.erase(id);
}

// Copies the matching listeners under the lock and calls them after releasing it: the mutex is not
// recursive, so a listener that subscribes or unsubscribes would otherwise deadlock. Map order
// makes them run in order of subscription.
void AdMediation::Deliver(const AdEvent& event) {
    std::vector<EventListener> targets;
    {
        std::lock_guard lock(listenersLock_);
        for (const auto& [id, s] : listeners_)
            if (s.format == event.format && s.kind == event.kind) targets.push_back(s.listener);
    }
    for (auto& t : targets) t(event);
}

void AdMediation::Emit(double due, AdEvent event, std::function<bool()> atDue) {
    thread_->Schedule(due, std::move(atDue), [this, event = std::move(event)] { Deliver(event); });
}

// Only the first call schedules anything. initialized_ turns true before the notice is handed
// over, so listeners find the SDK initialised; one added after the notice gets no replay.
void AdMediation::InitializeSdk() {
    if (initializing_) return;
    initializing_ = true;
    SdkConfiguration config{profile_.countryCode};
    thread_->Schedule(
        Now() + profile_.initLatency,
        [this] {
            initialized_ = true;
            return true;
        },
        [this, config] {
            std::vector<InitListener> targets;
            {
                std::lock_guard lock(listenersLock_);
                for (const auto& [id, l] : initListeners_) targets.push_back(l);
            }
            for (auto& t : targets) t(config);
        });
}

void AdMediation::Load(AdFormat format, const std::string& unit) {
    ++loads_[static_cast<int>(format)];
    Unit& u = units_[{format, unit}];
    AdEvent e{format, AdEventKind::Loaded, unit, InfoFor(format, unit), {}, {}};
    const double due = Now() + Behaviour(format).loadLatency;
    // This failure is due at once, and it returns before the script or generator is used, so an
    // early call does not shift later outcomes.
    if (!initialized_) {
        e.kind = AdEventKind::LoadFailed;
        e.error = {ErrorCode::NotInitialized, "The SDK has not finished initialising"};
        Emit(Now(), std::move(e));
        return;
    }
    // A load of a unit that is loading already is the same load; a loaded one answers again.
    if (u.loading) return;
    if (u.ready) {
        Emit(due, std::move(e));
        return;
    }
    u.loading = true;
    const int f = static_cast<int>(format);
    AdFormatBehaviour& b = format == AdFormat::Interstitial ? profile_.interstitial
                           : format == AdFormat::Rewarded   ? profile_.rewarded
                                                            : profile_.banner;
    // Looks at the word before Draw moves past it, since Draw tells only fill from no fill. With
    // loads "error", "fill", the first load fails with NetworkError, the second fills, and from
    // the third on fillRate decides, a miss being NoFill.
    bool error = loadScript_[f] < b.loads.size() && b.loads[loadScript_[f]] == "error";
    bool fills = Draw(b.loads, loadScript_[f], "fill", b.fillRate);
    if (!fills) {
        e.kind = AdEventKind::LoadFailed;
        e.error = error ? ErrorInfo{ErrorCode::NetworkError, "The network did not answer"}
                        : ErrorInfo{ErrorCode::NoFill, "No ad to show for this unit"};
    }
    Emit(due, std::move(e), [this, format, unit, fills] {
        Unit& v = units_[{format, unit}];
        v.loading = false;
        v.ready = fills;
        return true;
    });
}

bool AdMediation::IsReady(AdFormat format, const std::string& unit) const {
    auto it = units_.find({format, unit});
    return it != units_.end() && it->second.ready;
}

void AdMediation::Show(AdFormat format, const std::string& unit) {
    ++shows_[static_cast<int>(format)];
    const double now = Now();
    AdEvent base{format, AdEventKind::DisplayFailed, unit, InfoFor(format, unit), {}, {}};
    base.info.impression = ++impressions_;
    auto it = units_.find({format, unit});
    if (it == units_.end() || !it->second.ready || showing_) {
        base.error = showing_ ? ErrorInfo{ErrorCode::FullscreenAdAlreadyShowing, "Another ad is on screen"}
                              : ErrorInfo{ErrorCode::AdNotReady, "No ad is loaded for this unit"};
        Emit(now, std::move(base));
        return;
    }
    // The ad is spent before the display outcome is drawn, so a failed display needs a new load
    // too.
    it->second.ready = false;
    const int f = static_cast<int>(format);
    AdFormatBehaviour& b = format == AdFormat::Interstitial ? profile_.interstitial : profile_.rewarded;
    const bool fails = Draw(b.displays, displayScript_[f], "fail", b.displayFailRate);
    if (fails) {
        base.error = {ErrorCode::DisplayFailed, "The ad could not be shown"};
        Emit(now + 0.05, std::move(base));
        return;
    }
    showing_ = true;
    // The ad opens in a screen of its own over the game, which gets no input until it closes.
    engine::ScreenCover::Of(world_).Show(this, format == AdFormat::Rewarded ? "Rewarded video" : "Interstitial ad",
                                         now + profile_.showSeconds);
    // Drawn for each ad that displays, even at a rate of 0, so changing clickRate does not shift
    // later random outcomes.
    const bool clicks = Uniform() < profile_.clickRate;
    auto event = [&](AdEventKind kind) {
        AdEvent e = base;
        e.kind = kind;
        if (kind == AdEventKind::RewardReceived) e.reward = {"coins", 1};
        return e;
    };
    const double close = now + profile_.showSeconds;
    // Equal due times keep scheduling order, so the order of these calls matters. With showSeconds
    // 3, Displayed is due at once, RevenuePaid after 0.1 s, a click after 1.5 s, and a
    // before-close reward and Hidden both at 3 s, reward first.
    Emit(now, event(AdEventKind::Displayed));
    Emit(now + std::min(0.1, profile_.showSeconds / 2), event(AdEventKind::RevenuePaid));
    if (clicks) Emit(now + profile_.showSeconds / 2, event(AdEventKind::Clicked));
    const bool rewarded = format == AdFormat::Rewarded;
    if (rewarded && profile_.reward == RewardTiming::BeforeClose) Emit(close, event(AdEventKind::RewardReceived));
    Emit(close, event(AdEventKind::Hidden), [this] {
        showing_ = false;
        engine::ScreenCover::Of(world_).Hide(this);
        return true;
    });
    // Scheduled after Hidden, so even a rewardDelay of 0 puts the reward behind the close.
    if (rewarded && profile_.reward == RewardTiming::AfterClose)
        Emit(close + profile_.rewardDelay, event(AdEventKind::RewardReceived));
}

void AdMediation::CreateBanner(const std::string& unit, BannerPlacement where) {
    bannerUnit_ = unit;
    // A new banner stays hidden until ShowBanner. The background is not reset, so a colour set
    // beforehand survives.
    banner_.exists = true;
    banner_.visible = false;
    banner_.where = where;
    BannerLoad(unit);
}

void AdMediation::BannerLoad(const std::string& unit) {
    ++loads_[static_cast<int>(AdFormat::Banner)];
    // Ties an answer to its request: if this load is generation 1 and a destroy makes it 2, the
    // answer for 1 is dropped.
    const int generation = ++bannerGeneration_;
    AdEvent e{AdFormat::Banner, AdEventKind::Loaded, unit, InfoFor(AdFormat::Banner, unit), {}, {}};
    if (!initialized_) {
        e.kind = AdEventKind::LoadFailed;
        e.error = {ErrorCode::NotInitialized, "The SDK has not finished initialising"};
    } else if (!Draw(profile_.banner.loads, loadScript_[2], "fill", profile_.banner.fillRate)) {
        e.kind = AdEventKind::LoadFailed;
        e.error = {ErrorCode::NoFill, "No banner to show for this unit"};
    }
    const bool loaded = e.kind == AdEventKind::Loaded;
    // A banner destroyed or made again before its answer came gives no answer.
    Emit(Now() + profile_.banner.loadLatency, e, [this, generation, loaded] {
        if (generation != bannerGeneration_ || !banner_.exists) return false;
        if (loaded) {
            AdEvent paid{AdFormat::Banner, AdEventKind::RevenuePaid, bannerUnit_, InfoFor(AdFormat::Banner, bannerUnit_), {}, {}};
            Emit(Now(), std::move(paid));
        }
        return true;
    });
}

// There is a single banner, so these calls ignore the unit id.
void AdMediation::SetBannerBackgroundColor(const std::string&, std::string colour) { banner_.background = std::move(colour); }
void AdMediation::ShowBanner(const std::string&) {
    if (banner_.exists) banner_.visible = true;
}
void AdMediation::HideBanner(const std::string&) { banner_.visible = false; }
void AdMediation::DestroyBanner(const std::string&) {
    banner_ = BannerState{};
    ++bannerGeneration_;
}

}  // namespace sdk
