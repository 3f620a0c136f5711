/*
 * Checks that work posted from other threads is run later by whoever drains the queue, in order
 * and without loss. Some tests own a bare queue and call Drain themselves; others take a world's
 * queue through Of, where stepping the world does the draining. Items append to local variables
 * that the test compares afterwards, so the queue must not run an item after those locals are
 * gone. Threads are lined up with a latch and joined before results are read.
 */
#include "engine/async/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

// Threads post while the main thread drains; every item runs on the main thread, and each
// thread's items run in the order it posted them.
TEST(MainThreadQueue, ItemsFromManyThreadsRunOnTheMainThreadInPostingOrder) {
    constexpr int kThreads = 6;
    constexpr int kItems = 5000;
    MainThreadQueue queue;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> ran(kThreads);  // touched only by the items, on the main thread
    int offMainThread = 0;

    // The main thread counts as well, hence the + 1: posting and draining begin together and
    // overlap as much as possible.
    std::latch start(kThreads + 1);
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            // The thread number and the index are captured by value, since the loop moves on
            // before the item runs. The queue and the results are captured by reference and
            // outlive the threads.
            for (int i = 0; i < kItems; ++i)
                queue.Post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    ran[t].push_back(i);
                });
            // Raised only after the thread's last Post, so once the count reaches kThreads nothing
            // more can arrive.
            finished.fetch_add(1);
        });

    start.arrive_and_wait();
    size_t total = 0;
    while (finished.load() < kThreads) total += queue.Drain();
    for (auto& thread : threads) thread.join();
    // A thread can post its last items after a drain has ended and still raise the counter before
    // the loop reads it. Those items are picked up here, bringing the total to 6 * 5000 = 30000.
    total += queue.Drain();

    EXPECT_EQ(total, static_cast<size_t>(kThreads * kItems));
    EXPECT_EQ(offMainThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(ran[t].size(), static_cast<size_t>(kItems)) << "thread " << t;
        for (int i = 0; i < kItems; ++i) ASSERT_EQ(ran[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(MainThreadQueue, WorkPostedDuringADrainRunsAtTheNextDrain) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.Post([&] {
        ran.push_back("first");
        queue.Post([&] { ran.push_back("posted by first"); });
    });
    queue.Post([&] { ran.push_back("second"); });

    // Drain takes the two items present when it began and returns how many it ran. The item that
    // the first one posts stays pending, so work that keeps reposting itself cannot trap a drain
    // forever.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.Pending(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran.back(), "posted by first");
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueue, TheFrameDrainsItAndRepostedWorkWaitsAFrame) {
    testing::TestWorld world;
    auto& queue = MainThreadQueue::Of(world.runtime());
    std::vector<long long> ranInFrame;
    // The inner item is posted while the frame is draining, so it must record a frame number
    // exactly one higher than the outer one.
    queue.Post([&] {
        ranInFrame.push_back(world.runtime().frameCount());
        queue.Post([&] { ranInFrame.push_back(world.runtime().frameCount()); });
    });
    world.Step();
    ASSERT_EQ(ranInFrame.size(), 1u);
    world.Step();
    ASSERT_EQ(ranInFrame.size(), 2u);
    EXPECT_EQ(ranInFrame[1], ranInFrame[0] + 1);
}

template <int N>
struct MadeLater final : RuntimeModule {
    // Each N is a type of its own, so asking for a new N makes the runtime create one more module.
    explicit MadeLater(Runtime&) {}
};

// The world's queue is there from its birth: a thread that holds the world may reach it before
// the main thread ever asked for it, while the main thread goes on making other modules.
TEST(MainThreadQueue, AThreadReachesAFreshWorldsQueueWhileTheMainThreadMakesModules) {
    testing::TestWorld world;
    Runtime* rt = &world.runtime();
    constexpr int kItems = 2000;
    int ran = 0;  // touched only by the items, on the main thread
    MainThreadQueue* seenByWorker = nullptr;
    std::latch start(2);
    std::thread worker([&] {
        start.arrive_and_wait();
        seenByWorker = &MainThreadQueue::Of(*rt);
        for (int i = 0; i < kItems; ++i) MainThreadQueue::Of(*rt).Post([&ran] { ++ran; });
    });
    start.arrive_and_wait();
    // The fold asks for MadeLater<0> to MadeLater<23> in turn, adding 24 modules while the worker
    // is looking up the queue in the same runtime.
    [&]<int... N>(std::integer_sequence<int, N...>) { (rt->Module<MadeLater<N>>(), ...); }(std::make_integer_sequence<int, 24>{});
    worker.join();

    // Read after the join, which makes the worker's write visible here. Both threads must have
    // reached the same queue.
    EXPECT_EQ(seenByWorker, &MainThreadQueue::Of(*rt));
    EXPECT_EQ(ran, 0) << "posted work waits for the frame";
    world.Step();
    EXPECT_EQ(ran, kItems);
}

TEST(MainThreadQueue, EachWorldDrainsOnlyItsOwnQueue) {
    testing::TestWorld first;
    std::vector<std::string> ran;
    MainThreadQueue::Of(first.runtime()).Post([&] { ran.push_back("first"); });
    {
        testing::TestWorld second;
        EXPECT_NE(&MainThreadQueue::Of(second.runtime()), &MainThreadQueue::Of(first.runtime()));
        // Stepping the second world must leave the first one's item waiting, although that was
        // posted earlier.
        MainThreadQueue::Of(second.runtime()).Post([&] { ran.push_back("second"); });
        second.Step();
        EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
        // Work still queued when its world ends is dropped with it.
        MainThreadQueue::Of(second.runtime()).Post([&] { ran.push_back("never"); });
    }
    // Runs after the second world has ended, and the missing \"never\" shows that its leftover
    // item did not move to another queue.
    first.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));
}

TEST(MainThreadQueue, FailingWorkIsLoggedAndTheRestStillRuns) {
    // The bare queue is drained by hand; the world is here for its log, where the failures are
    // looked up.
    testing::TestWorld world;
    MainThreadQueue queue;
    std::vector<int> ran;
    // An empty function is refused at Post, so five posts leave four items pending.
    queue.Post(nullptr);
    queue.Post([&] { ran.push_back(1); });
    queue.Post([] { throw std::runtime_error("boom"); });
    // Not derived from std::exception, so it has no message; it must still be logged and must not
    // stop the item after it. Together with \"boom\" that makes two logged exceptions.
    queue.Post([] { throw 42; });
    queue.Post([&] { ran.push_back(2); });
    EXPECT_EQ(queue.Pending(), 4u);

    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(world.log().Contains(LogLevel::Exception, "boom"));
    EXPECT_EQ(world.log().Count(LogLevel::Exception), 2);
}

}  // namespace
}  // namespace engine
