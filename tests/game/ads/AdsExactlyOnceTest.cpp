// A seeded property test over thousands of random runs: random profiles, thread timings, request
// orders and app-state changes. Every callback the facade promises comes exactly once, on the
// main thread; the game is never left paused.
#include <gtest/gtest.h>

#include <cstdint>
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
    for (auto* f : {&p.interstitial, &p.rewarded, &p.banner, &p.appOpen}) {
        f->loadLatency = d.Range(0, 1.5);
        // About one format in five gets a rate of exactly zero, so sessions where it never loads
        // are well covered. The range is drawn only in the other case, so the number of draws
        // differs between profiles.
        f->fillRate = d.Chance(0.2) ? 0.0 : d.Range(0.3, 1);
        f->displayFailRate = d.Chance(0.5) ? 0.0 : d.Range(0, 0.5);
    }
    return p;
}

// Held by shared pointer and captured by value in the callbacks, so a callback that comes long
// after its action still has a record to write to.
struct Request {
    bool rewarded = false;
    bool accepted = false;  // interstitial: not closed inside the call; rewarded: returned true
    double realtime = 0;
    int calls = 0;
    bool offMainThread = false;
};

std::string Check(std::uint64_t seed, const std::vector<std::shared_ptr<Request>>& requests, TestWorld& world,
                  AdsFixture& ads);

// Runs one random sequence; returns the first broken promise, or an empty text.
std::string RunOnce(std::uint64_t seed) {
    Dice d(seed);
    const double steps[] = {1.0 / 60, 0.05, 0.1};
    // The world takes its draw before the profile does, and it must exist before the fixture that
    // is built on it.
    TestWorld world(steps[d.Int(3)]);
    AdsFixture ads(world, RandomProfile(d));
    const int cappings[] = {0, 1, 5, 30};
    FirebaseRemoteConfigManager::interstitialCappingTime = cappings[d.Int(4)];
    ads.Start(false);
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::shared_ptr<Request>> requests;
    // Between 20 and 49 actions, each after a wait of up to 2.5 s, so requests often land while an
    // earlier ad is loading, showing or closing.
    const int actions = 20 + d.Int(30);
    for (int a = 0; a < actions; ++a) {
        world.RunFor(d.Range(0, 2.5));
        const int what = d.Int(10);
        auto r = std::make_shared<Request>();
        // Taken before the request is made; Check uses the distance between two of these times to
        // decide whether one request replaced another.
        r->realtime = engine::Time::realtimeAsDouble();
        // Ten equally likely values: 0 to 3 ask for an interstitial, 4 to 6 for a rewarded video,
        // and 7, 8 and 9 stand for a focus change, a pause and an app-open ad.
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
                [r, mainThread](bool) {
                    ++r->calls;
                    r->offMainThread |= std::this_thread::get_id() != mainThread;
                },
                "CLICK_SHOW_HINT");
            requests.push_back(r);
        } else if (what == 7) {
            engine::Application::SetFocus(false);
            // The step between the two calls gives the game a frame without focus; the pause
            // branch below does the same.
            world.Step();
            engine::Application::SetFocus(true);
        } else if (what == 8) {
            engine::Application::SetPaused(true);
            world.Step();
            engine::Application::SetPaused(false);
        } else {
            ads.appOpen->ShowAppOpenAd(nullptr);
        }
    }
    // Let everything that was started finish, with the SDK threads caught up.
    for (int round = 0; round < 3; ++round) {
        // Flushing can leave results for the main thread to pick up in later frames, and those may
        // start more SDK work. So frames and flushes alternate, and a last stretch of frames
        // follows the final flush.
        world.RunFor(12);
        sdk::AdMediation::Current().thread().Flush();
        sdk::MobileAds::Current().thread().Flush();
    }
    world.RunFor(3);

    // Runs while the world and the fixture are still alive, because it reads the time scale, the
    // resume flag and the log.
    std::string broken = Check(seed, requests, world, ads);
    // ADS_DUMP=1 prints the log of a broken run.
    if (!broken.empty() && std::getenv("ADS_DUMP"))
        for (const auto& e : world.log().Entries()) std::fprintf(stderr, "%s\n", e.message.c_str());
    return broken;
}

std::string Check(std::uint64_t seed, const std::vector<std::shared_ptr<Request>>& requests, TestWorld& world,
                  AdsFixture& ads) {
    const std::string at = "seed " + std::to_string(seed) + ": ";
    for (size_t i = 0; i < requests.size(); ++i) {
        const Request& r = *requests[i];
        const std::string which = at + (r.rewarded ? "rewarded" : "interstitial") + " request " + std::to_string(i);
        // The flag is only ever or-ed, so one call on a wrong thread is remembered even if a later
        // one is right.
        if (r.offMainThread) return which + " was called back off the main thread";
        if (r.calls > 1) return which + " was called back " + std::to_string(r.calls) + " times";
        if (r.rewarded) {
            // A rewarded request has no allowed silence: accepted means exactly one call, refused
            // means none.
            if (r.accepted && r.calls != 1) return which + " was accepted and never completed";
            if (!r.accepted && r.calls != 0) return which + " was refused and still completed";
            continue;
        }
        if (r.calls == 1) continue;
        // The one allowed silence: a later accepted request took its place within the show delay.
        bool replaced = false;
        // Only later interstitials count. With a step of 0.1 the window is 0.6 s: a request made
        // at 10.0 may be silent if another was accepted at 10.55, but not if the next came at
        // 10.7.
        for (size_t j = i + 1; j < requests.size(); ++j)
            if (!requests[j]->rewarded && requests[j]->accepted &&
                requests[j]->realtime - r.realtime <= 0.5 + world.step() + 1e-6)
                replaced = true;
        if (!(r.accepted && replaced)) return which + " never closed";
    }
    // Checked after the requests, so a lost callback is reported ahead of the pause it may have
    // left behind.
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
