/*
 * Answers app-open ad loads and plays out their shows by scheduling delayed work on one SdkThread,
 * which a frame hook pumps with the world's realtime clock. The profile decides the outcomes: its
 * scripted loads and displays are used up first, then seeded random draws are compared with its
 * rates. A show sets showing_ and raises the screen cover, and work scheduled for its end clears
 * both. Ad events look up the ad's handlers when they run, so handlers replaced in the meantime
 * take effect.
 */
#include "sdk/ads/MobileAds.h"

#include <cmath>

#include "engine/input/ScreenCover.h"
#include "engine/platform/Application.h"

namespace sdk {

void AppOpenAd::SetHandlers(Handlers handlers) {
    std::lock_guard lock(lock_);
    handlers_ = std::move(handlers);
}

// Returns a copy, so the handler runs without lock_ held and may itself call SetHandlers; the
// mutex is not recursive.
AppOpenAd::Handlers AppOpenAd::Current() const {
    std::lock_guard lock(lock_);
    return handlers_;
}

// Needs an ad owned by a shared_ptr, as LoadAppOpenAd makes it. The scheduled events hold that
// pointer and keep the ad alive until they have run.
void AppOpenAd::Show() { owner_.Show(shared_from_this()); }

MobileAds::MobileAds(engine::Runtime& world) : world_(world) {
    // Creates thread_, which the hook below dereferences.
    SetProfile(AdProfile::Selected());
    hook_ = world_.AddHook(engine::FramePhase::Time, [this] { thread_->Pump(Now()); }, 101);
}

MobileAds::~MobileAds() {
    *alive_ = false;
    // The hook uses thread_, so it goes first. The pause subscription stays registered and is
    // stopped by the alive_ flag instead.
    world_.RemoveHook(hook_);
    thread_.reset();
}

MobileAds& MobileAds::Current() { return engine::Runtime::Current().Module<MobileAds>(); }

void MobileAds::SetProfile(const AdProfile& profile) {
    // The old thread's close of an ad on screen is dropped with it: the ad goes with it.
    if (showing_) {
        showing_ = false;
        engine::ScreenCover::Of(world_).Hide(this);
    }
    profile_ = profile;
    thread_ = std::make_unique<SdkThread>(profile_.worker);
    thread_->SetJitter(profile_.seed * 40503u + 7, profile_.jitter);
    thread_->SetWaitForDelivery(profile_.waitForCallbacks);
    random_ = (static_cast<std::uint64_t>(profile_.seed) << 1) ^ 0x5DEECE66Dull;
    // Scripts restart at their first entry and draws at the seed, so one profile repeats its
    // outcomes for the same order of calls.
    loadScript_ = displayScript_ = 0;
}

double MobileAds::Now() const { return world_.realtime(); }

double MobileAds::Uniform() {
    std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits over 2^53 give a value from 0 up to but not including 1, so a rate of 1
    // always passes and a rate of 0 never does.
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

void MobileAds::Initialize(std::function<void()> onComplete) {
    if (initializing_) return;
    initializing_ = true;
    thread_->Schedule(Now() + profile_.initLatency, nullptr, [done = std::move(onComplete)] {
        if (done) done();
    });
}

void MobileAds::LoadAppOpenAd(const std::string& unit, ScreenOrientation, AdRequest, LoadCompletion done) {
    // The newest requests only: a long run asks for thousands.
    if (requested_.size() >= kKeptRequests) requested_.erase(requested_.begin());
    requested_.push_back(unit);
    AdFormatBehaviour& b = profile_.appOpen;
    bool fills;
    // With loads {"fill", "none"} and a fillRate of 0.5, the first request fills, the second does
    // not, and the third fills if its draw is below 0.5. A scripted answer takes no draw.
    if (loadScript_ < b.loads.size()) fills = b.loads[loadScript_++] == "fill";
    else fills = Uniform() < b.fillRate;
    // Outcome and consent are fixed at the request, not when the latency has passed. Unknown
    // consent counts as not granted.
    std::shared_ptr<AppOpenAd> ad = fills ? std::make_shared<AppOpenAd>(*this, unit, consent_ == UserConsent::Granted) : nullptr;
    thread_->Schedule(Now() + b.loadLatency, nullptr, [ad, done = std::move(done)] {
        if (!done) return;
        if (ad) done(ad, std::nullopt);
        else done(nullptr, AdError{"No fill"});
    });
}

void MobileAds::Show(const std::shared_ptr<AppOpenAd>& ad) {
    ++shows_;
    const double now = Now();
    AdFormatBehaviour& b = profile_.appOpen;
    bool fails;
    // Here the script names failures: any entry but "fail" displays. The entry or draw is spent
    // even if another ad is already on screen.
    if (displayScript_ < b.displays.size()) fails = b.displays[displayScript_++] == "fail";
    else fails = Uniform() < b.displayFailRate;
    if (fails || showing_) {
        AdError error{showing_ ? "An ad is already on screen" : "The ad could not be presented"};
        thread_->Schedule(now + 0.05, nullptr, [ad, error] {
            if (auto h = ad->Current(); h.failed) h.failed(error);
        });
        return;
    }
    showing_ = true;
    // The ad opens in a screen of its own over the game, which gets no input until it closes.
    engine::ScreenCover::Of(world_).Show(this, "App-open ad", now + profile_.showSeconds);
    // Rounded rather than cut off, since the product can land just below a whole number: 0.0123
    // becomes 12300.
    const auto micros = static_cast<std::int64_t>(std::llround(profile_.revenue * 1e6));
    thread_->Schedule(now, nullptr, [ad] {
        if (auto h = ad->Current(); h.opened) h.opened();
    });
    // Half the show time caps the delay, so short shows still report before closing: at 0.06
    // seconds, impression and paid both come at 0.03.
    thread_->Schedule(now + std::min(0.05, profile_.showSeconds / 2), nullptr, [ad] {
        if (auto h = ad->Current(); h.impression) h.impression();
    });
    thread_->Schedule(now + std::min(0.1, profile_.showSeconds / 2), nullptr, [ad, micros] {
        if (auto h = ad->Current(); h.paid) h.paid(AdValue{"USD", micros});
    });
    thread_->Schedule(
        now + profile_.showSeconds,
        [this] {
            showing_ = false;
            engine::ScreenCover::Of(world_).Hide(this);
            return true;
        },
        [ad] {
            if (auto h = ad->Current(); h.closed) h.closed();
        });
}

int MobileAds::AddAppStateListener(std::function<void(AppState)> listener) {
    if (!watchingPause_) {
        watchingPause_ = true;
        std::weak_ptr<bool> alive = alive_;
        engine::Application::pauseChanged().Add([this, alive](bool paused) {
            auto live = alive.lock();
            if (!live || !*live) return;
            const AppState state = paused ? AppState::Background : AppState::Foreground;
            thread_->Schedule(Now(), nullptr, [this, state] {
                // Copied so that listeners run unlocked and may add or remove listeners. One
                // removed after the copy still gets this state.
                std::vector<std::function<void(AppState)>> targets;
                {
                    std::lock_guard lock(listenersLock_);
                    for (const auto& [id, l] : appState_) targets.push_back(l);
                }
                for (auto& t : targets) t(state);
            });
        });
    }
    std::lock_guard lock(listenersLock_);
    // Ids start at 1 and are not reused.
    appState_.emplace(++nextListener_, std::move(listener));
    return nextListener_;
}

void MobileAds::RemoveAppStateListener(int id) {
    std::lock_guard lock(listenersLock_);
    appState_.erase(id);
}

}  // namespace sdk
