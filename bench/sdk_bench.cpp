// The hand-over of SDK callbacks to the main thread: how many events a second it carries from
// the SDK's worker thread with their order kept, and how long an event takes to reach its
// handler, in frames and in wall-clock time.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "engine/Engine.h"
#include "sdk/SdkThread.h"

namespace {

using Clock = std::chrono::steady_clock;

// N events handed to the worker at once; the worker posts each to the main-thread queue, as the
// ad wrappers' listeners do, and the main thread steps frames until all have run in order.
void BM_HandOverThroughput(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Runtime world(std::make_unique<engine::ManualClock>());
    engine::MainThreadQueue* queue = &engine::MainThreadQueue::Of(world);
    long long frames = 0;
    for (auto _ : state) {
        sdk::SdkThread thread(true);
        thread.SetWaitForDelivery(false);
        int next = 0;
        bool ordered = true;
        for (int i = 0; i < n; ++i)
            thread.Schedule(0, nullptr, [queue, i, &next, &ordered] {
                queue->Post([i, &next, &ordered] {
                    ordered = ordered && i == next;
                    ++next;
                });
            });
        thread.Pump(0);
        while (next < n) {
            world.Step(1.0 / 60);
            ++frames;
        }
        if (!ordered) state.SkipWithError("events ran out of order");
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HandOverThroughput)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One event falling due per frame: frames from the frame it fell due in to the frame its
// handler ran in (0: the same frame), and the wall-clock time between the two. With the wait,
// the frame holds for the worker's callback; without it, the worker runs free of the frames.
void BM_EventToHandler(benchmark::State& state) {
    const bool wait = state.range(0) != 0;
    engine::Runtime world(std::make_unique<engine::ManualClock>());
    engine::MainThreadQueue* queue = &engine::MainThreadQueue::Of(world);
    sdk::SdkThread thread(true);
    thread.SetWaitForDelivery(wait);
    const int hook = world.AddHook(engine::FramePhase::Time, [&] { thread.Pump(world.realtime()); }, 100);
    long long totalFrames = 0, maxFrames = 0, events = 0;
    double totalMicros = 0;
    for (auto _ : state) {
        std::atomic<bool> handled{false};
        long long dueFrame = -1;
        Clock::time_point dueAt;
        thread.Schedule(world.realtime(), [&] {
            dueFrame = world.frameCount();
            dueAt = Clock::now();
            return true;
        },
                        [queue, &handled] { queue->Post([&handled] { handled = true; }); });
        long long handledFrame = 0;
        while (!handled) {
            world.Step(1.0 / 60);
            handledFrame = world.frameCount();
        }
        const long long frames = handledFrame - dueFrame;
        totalFrames += frames;
        maxFrames = std::max(maxFrames, frames);
        totalMicros += std::chrono::duration<double, std::micro>(Clock::now() - dueAt).count();
        ++events;
    }
    world.RemoveHook(hook);
    state.counters["frames_mean"] = benchmark::Counter(static_cast<double>(totalFrames) / static_cast<double>(events));
    state.counters["frames_max"] = benchmark::Counter(static_cast<double>(maxFrames));
    state.counters["latency_us"] = benchmark::Counter(totalMicros / static_cast<double>(events));
}
BENCHMARK(BM_EventToHandler)->ArgName("wait")->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
