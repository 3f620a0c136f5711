// The SDK's callback thread: what falls due is handed over in time order, on a worker or inline.
#include "sdk/SdkThread.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

// The same order must hold for inline delivery, for a worker, and for a worker with jitter.
struct ThreadCase {
    const char* name;
    bool worker;
    int jitter;
};

class SdkThreadOrder : public ::testing::TestWithParam<ThreadCase> {};

TEST_P(SdkThreadOrder, HandsOverWhatFellDueInTimeOrderAndKeepsTheRestForLater) {
    sdk::SdkThread thread(GetParam().worker);
    thread.SetJitter(11, GetParam().jitter);
    std::mutex lock;
    std::vector<int> seen;
    std::vector<std::thread::id> threads;
    // The value is captured by copy because the parameter is gone once note returns. The lock is
    // needed because the callbacks may run on the worker while the test thread reads the lists.
    auto note = [&](int v) {
        return [&, v] {
            std::lock_guard g(lock);
            seen.push_back(v);
            threads.push_back(std::this_thread::get_id());
        };
    };
    // Scheduled out of order, with ties at 1.0 kept in scheduling order.
    thread.Schedule(2.0, nullptr, note(4));
    thread.Schedule(1.0, nullptr, note(2));
    thread.Schedule(0.5, nullptr, note(1));
    thread.Schedule(1.0, nullptr, note(3));
    thread.Schedule(1.5, [] { return false; }, note(99));  // withdrawn when it fell due
    // Due by 1.5 are the entries at 0.5, the two at 1.0 and the one whose condition answers false.
    // That last one is dropped and not kept for later, so one entry, at 2.0, is still waiting.
    thread.Pump(1.5);
    thread.Flush();
    {
        std::lock_guard g(lock);
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    }
    EXPECT_EQ(thread.Waiting(), 1u);
    thread.Pump(2.0);
    thread.Flush();
    std::lock_guard g(lock);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    // Inline delivery runs on the thread that pumps; with a worker no callback may run there.
    for (auto id : threads) EXPECT_EQ(id == std::this_thread::get_id(), !GetParam().worker);
}

INSTANTIATE_TEST_SUITE_P(SdkThread, SdkThreadOrder,
                         ::testing::Values(ThreadCase{"inline", false, 0}, ThreadCase{"worker", true, 0},
                                           ThreadCase{"worker_with_jitter", true, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SdkThread, CancelDropsWhatWasNotHandedOverAndTheWorkerStopsCleanly) {
    std::atomic<int> runs{0};
    {
        sdk::SdkThread thread(true);
        thread.SetWaitForDelivery(false);
        // The entries lie at 0, 0.1, 0.2 and so on, so Pump(0.45) hands over five of the hundred.
        // Cancel drops the other 95, and Pump(100) finds nothing to deliver.
        for (int i = 0; i < 100; ++i) thread.Schedule(i * 0.1, nullptr, [&] { ++runs; });
        thread.Pump(0.45);
        thread.Cancel();
        thread.Pump(100);
        thread.Flush();
        EXPECT_EQ(runs.load(), 5);
    }
    // The counter lives outside the block so it can be read after the thread object is gone:
    // destruction must not run the cancelled entries.
    EXPECT_EQ(runs.load(), 5);
}

}  // namespace
