// A seeded property test over thousands of random runs: random profiles, thread timings, request
// orders and app-state changes. Every callback the facade promises comes exactly once, on the
// main thread, a rewarded completion says whether that request's own ad earned its reward, at
// most one full-screen ad is up at a time, and the game is never left paused.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "tests/support/AdsFixture.h"

using engine::testing::TestWorld;
using lumora_test::AdsFixture;

namespace {

// Plays seeded random sessions against the ad facade and checks the promises afterwards. A seed
// fixes the dice, and the dice choose the frame step, the SDK profile, the capping time and the
// list of actions. Each request leaves a shared record that its callback updates; once the session
// has settled, the records, the time scale, the resume flag and the log are judged together. The
// first broken promise comes back as text that names its seed, so that run can be repeated alone.
constexpr int kShards = 20;
// With 20 shards this makes 2000 runs.
constexpr int kRunsPerShard = 100;

// A small portable generator, so a seed names the same run everywhere.
struct Dice {
    std::uint64_t s;
    explicit Dice(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // The state moves on before it is mixed, so every draw changes the ones that follow. Adding,
    // removing or reordering a draw anywhere makes an old seed name a different run.
    std::uint64_t Next() {
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Dropping 11 bits leaves 53, which a double holds exactly. Dividing by 2^53 gives a value
    // from 0 up to but not including 1, so Chance(0) never holds and Chance(1) always does.
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Gives 0 to n - 1; n must be above zero, since it is the divisor.
    int Int(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(double p) { return Unit() < p; }
};

sdk::AdProfile RandomProfile(Dice& d) {
    sdk::AdProfile p = AdsFixture::TestProfile();
    p.seed = static_cast<std::uint32_t>(d.Next());
    p.worker = d.Chance(0.7);
    p.waitForCallbacks = d.Chance(0.5);
    p.jitter = d.Int(30);
    p.initLatency = d.Range(0, 1);
    p.showSeconds = d.Range(0, 3);
    p.clickRate = d.Unit();
    const sdk::RewardTiming timings[] = {sdk::RewardTiming::BeforeClose, sdk::RewardTiming::AfterClose,
                                         sdk::RewardTiming::Never};
    p.reward = timings[d.Int(3)];
    // A slow reward server: the reward may come while the next ad is up.
    p.rewardDelay = d.Chance(0.3) ? d.Range(0, 3) : 0;
    for (auto* f : {&p.interstitial, &p.rewarded, &p.banner, &p.appOpen}) {
        f->loadLatency = d.Range(0, 1.5);
        f->fillRate = d.Chance(0.2) ? 0.0 : d.Range(0.3, 1);
        f->displayFailRate = d.Chance(0.5) ? 0.0 : d.Range(0, 0.5);
    }
    return p;
}

struct Request {
    bool rewarded = false;
    bool accepted = false;  // interstitial: not closed inside the call; rewarded: returned true
    double realtime = 0;
    int calls = 0;
    bool earned = false;  // rewarded: the flag of the completion
    bool offMainThread = false;
};

// What the SDK did with each rewarded impression, seen on its own thread in its own order: the
// truth a completion's flag is checked against.
class RewardedTruth {
public:
    explicit RewardedTruth(sdk::AdMediation& sdk) : sdk_(sdk) {
        using K = sdk::AdEventKind;
        for (K kind : {K::Displayed, K::DisplayFailed, K::RewardReceived, K::Hidden})
            ids_.push_back(sdk.Subscribe(sdk::AdFormat::Rewarded, kind, [this](const sdk::AdEvent& e) {
                std::lock_guard lock(lock_);
                Impression& i = impressions_[e.info.impression];
                if (e.kind == K::RewardReceived && !i.closed) i.earned = true;
                if (e.kind == K::Hidden || e.kind == K::DisplayFailed) i.closed = true;
            }));
    }
    // No call of the SDK's thread is left running into this once it has gone.
    ~RewardedTruth() {
        for (int id : ids_) sdk_.Unsubscribe(id);
        sdk_.thread().Flush();
    }
    RewardedTruth(const RewardedTruth&) = delete;
    RewardedTruth& operator=(const RewardedTruth&) = delete;
    // Whether the k-th rewarded ad put up (0-based) earned its reward before it closed; false
    // when there was no such ad.
    [[nodiscard]] bool Earned(size_t k) const {
        std::lock_guard lock(lock_);
        if (k >= impressions_.size()) return false;
        return std::next(impressions_.begin(), static_cast<std::ptrdiff_t>(k))->second.earned;
    }
    [[nodiscard]] size_t Count() const {
        std::lock_guard lock(lock_);
        return impressions_.size();
    }

private:
    struct Impression {
        bool earned = false;
        bool closed = false;
    };
    sdk::AdMediation& sdk_;
    std::vector<int> ids_;
    mutable std::mutex lock_;
    std::map<std::uint64_t, Impression> impressions_;
};

std::string Check(std::uint64_t seed, const std::vector<std::shared_ptr<Request>>& requests, TestWorld& world,
                  AdsFixture& ads, const RewardedTruth& truth, const std::string& overlap);

// Runs one random sequence; returns the first broken promise, or an empty text.
std::string RunOnce(std::uint64_t seed) {
    Dice d(seed);
    const double steps[] = {1.0 / 60, 0.05, 0.1};
    TestWorld world(steps[d.Int(3)]);
    AdsFixture ads(world, RandomProfile(d));
    const int cappings[] = {0, 1, 5, 30};
    FirebaseRemoteConfigManager::interstitialCappingTime = cappings[d.Int(4)];
    RewardedTruth truth(sdk::AdMediation::Current());
    ads.Start(false);
    // Frame by frame, so that two full-screen ads up at once cannot pass unseen.
    std::string overlap;
    auto step = [&] {
        world.Step();
        if (overlap.empty() && sdk::AdMediation::Current().fullscreenShowing() && sdk::MobileAds::Current().showing())
            overlap = "an app-open ad and another full-screen ad were up at once at " +
                      std::to_string(engine::Time::realtimeAsDouble()) + " s";
    };
    auto run = [&](double seconds) {
        const double end = engine::Time::realtimeAsDouble() + seconds;
        while (engine::Time::realtimeAsDouble() < end) step();
    };
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::shared_ptr<Request>> requests;
    const int actions = 20 + d.Int(30);
    for (int a = 0; a < actions; ++a) {
        run(d.Range(0, 2.5));
        const int what = d.Int(10);
        auto r = std::make_shared<Request>();
        r->realtime = engine::Time::realtimeAsDouble();
        if (what < 4) {
            engine::Log::Info("Request " + std::to_string(requests.size()));
            ads.ads->ShowInterstitial(
                1,
                [r, mainThread] {
                    ++r->calls;
                    r->offMainThread |= std::this_thread::get_id() != mainThread;
                },
                "CLICK_FIND_2_ITEM", d.Chance(0.5), d.Chance(0.5));
            // Closed inside the call means refused.
            r->accepted = r->calls == 0;
            requests.push_back(r);
        } else if (what < 7) {
            r->rewarded = true;
            engine::Log::Info("Request " + std::to_string(requests.size()));
            r->accepted = ads.ads->ShowRewardedVideo(
                1,
                [r, mainThread](bool earned) {
                    ++r->calls;
                    r->earned = earned;
                    r->offMainThread |= std::this_thread::get_id() != mainThread;
                },
                "CLICK_SHOW_HINT");
            requests.push_back(r);
        } else if (what == 7) {
            engine::Application::SetFocus(false);
            step();
            engine::Application::SetFocus(true);
        } else if (what == 8) {
            engine::Application::SetPaused(true);
            step();
            engine::Application::SetPaused(false);
        } else {
            ads.appOpen->ShowAppOpenAd(nullptr);
        }
    }
    // Let everything that was started finish, with the SDK threads caught up.
    for (int round = 0; round < 3; ++round) {
        run(12);
        sdk::AdMediation::Current().thread().Flush();
        sdk::MobileAds::Current().thread().Flush();
    }
    run(3);

    std::string broken = Check(seed, requests, world, ads, truth, overlap);
    // ADS_DUMP=1 prints the log of a broken run.
    if (!broken.empty() && std::getenv("ADS_DUMP"))
        for (const auto& e : world.log().Entries()) std::fprintf(stderr, "%s\n", e.message.c_str());
    return broken;
}

std::string Check(std::uint64_t seed, const std::vector<std::shared_ptr<Request>>& requests, TestWorld& world,
                  AdsFixture& ads, const RewardedTruth& truth, const std::string& overlap) {
    const std::string at = "seed " + std::to_string(seed) + ": ";
    if (!overlap.empty()) return at + overlap;
    size_t rewardedShown = 0;  // accepted rewarded requests so far: the k-th owns the k-th ad
    for (size_t i = 0; i < requests.size(); ++i) {
        const Request& r = *requests[i];
        const std::string which = at + (r.rewarded ? "rewarded" : "interstitial") + " request " + std::to_string(i);
        if (r.offMainThread) return which + " was called back off the main thread";
        if (r.calls > 1) return which + " was called back " + std::to_string(r.calls) + " times";
        if (r.rewarded) {
            if (r.accepted && r.calls != 1) return which + " was accepted and never completed";
            if (!r.accepted && r.calls != 0) return which + " was refused and still completed";
            if (!r.accepted) continue;
            const bool earned = truth.Earned(rewardedShown++);
            if (r.earned != earned)
                return which + " completed with " + (r.earned ? "true" : "false") + " while its own ad " +
                       (earned ? "earned" : "did not earn") + " the reward before it closed";
            continue;
        }
        if (r.calls == 1) continue;
        // The one allowed silence: a later accepted request took its place within the show delay.
        bool replaced = false;
        for (size_t j = i + 1; j < requests.size(); ++j)
            if (!requests[j]->rewarded && requests[j]->accepted &&
                requests[j]->realtime - r.realtime <= 0.5 + world.step() + 1e-6)
                replaced = true;
        if (!(r.accepted && replaced)) return which + " never closed";
    }
    if (truth.Count() != rewardedShown) return at + "the SDK put up another number of rewarded ads than were accepted";
    if (engine::Time::timeScale() != 1.0f) return at + "the game was left paused";
    if (ads.appOpen->ResumeFromAds) return at + "ResumeFromAds was left set";
    if (world.log().Count(engine::LogLevel::Exception) != 0) return at + "a callback threw";
    return {};
}

class AdsExactlyOnce : public ::testing::TestWithParam<int> {};

TEST_P(AdsExactlyOnce, EveryPromisedCallbackComesOnceOnTheMainThread) {
    const int shard = GetParam();
    for (int run = 0; run < kRunsPerShard; ++run) {
        // Shard 3, run 7 is seed 307. The shards cover 0 to 1999 without overlap.
        const std::string broken = RunOnce(static_cast<std::uint64_t>(shard * kRunsPerShard + run));
        // A failure ends this shard at its first broken run; the other shards still go through
        // theirs.
        ASSERT_TRUE(broken.empty()) << broken;
    }
}

INSTANTIATE_TEST_SUITE_P(AdsExactlyOnce, AdsExactlyOnce, ::testing::Range(0, kShards),
                         [](const auto& info) { return "shard_" + std::to_string(info.param); });

}  // namespace
