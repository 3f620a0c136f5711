// Frame-loop costs: per-component overhead against a plain virtual loop, and heap allocations
// in a steady-state frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "bench/CountingAllocator.h"

namespace {

// Registered like every game component, so the frame knows which callbacks each one uses.
class Idle : public engine::MonoBehaviour {
    LUMORA_OBJECT(Idle, engine::MonoBehaviour)
public:
    // Left empty so that the time measured is the cost of reaching the call, not of any work in
    // it.
    void Update() override {}
};

// Two endless coroutines: one sleeps 1000 seconds at a time and stays parked, the other resumes
// each frame.
class Waiter : public engine::MonoBehaviour {
    LUMORA_OBJECT(Waiter, engine::MonoBehaviour)
public:
    engine::Routine Wait() {
        for (;;) co_await engine::WaitForSeconds{1000.0f};
    }
    engine::Routine EveryFrame() {
        for (;;) co_await engine::NextFrame{};
    }
};

LUMORA_DEFINE_TYPE(Idle, "LumoraBench.Idle") {}
LUMORA_DEFINE_TYPE(Waiter, "LumoraBench.Waiter") {}

void BM_FrameOf10kEmptyUpdates(benchmark::State& state) {
    engine::Runtime rt;
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
    // One frame runs before timing starts, to keep first-frame work out of the result.
    rt.Step(1.0 / 60);
    for (auto _ : state) rt.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameOf10kEmptyUpdates);

// The same 10,000 components, called through a plain vector of base pointers.
void BM_PlainVirtualLoop10k(benchmark::State& state) {
    engine::Runtime rt;
    std::vector<engine::Component*> objects;
    for (int i = 0; i < 10000; ++i) objects.push_back(engine::GameObject::Create("idle")->AddComponent<Idle>());
    benchmark::DoNotOptimize(objects.data());
    for (auto _ : state) {
        // The call goes through the base class, as a plain virtual call; ClobberMemory keeps the
        // compiler from assuming that memory is unchanged between passes.
        for (engine::Component* o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PlainVirtualLoop10k);

// Fills a world with idle components, coroutines, timers and endless tweens, then counts the
// allocations made while stepping it.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    engine::Runtime rt;
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
    for (int i = 0; i < 100; ++i) {
        auto* w = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
        w->StartCoroutine(i % 2 ? w->Wait() : w->EveryFrame());
    }
    // Declared after the runtime, so the subscriptions are released before it is destroyed.
    std::vector<engine::Disposable> timers;
    long long ticks = 0;
    // Periods run from 0.05 to 0.149 seconds, which spreads the ticks over different frames.
    for (int i = 0; i < 100; ++i)
        timers.push_back(engine::Observable<long long>::Interval(0.05 + 0.001 * i).Subscribe([&ticks](long long) { ++ticks; }));
    for (int i = 0; i < 100; ++i) {
        auto* go = engine::GameObject::Create("tweened");
        engine::DOScale(go->transform(), 2.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Ten frames make about 0.167 seconds, longer than the longest timer period, so first-time
    // allocations mostly fall before the count begins.
    for (int i = 0; i < 10; ++i) rt.Step(1.0 / 60);
    long long frames = 0;
    long long before = g_allocations.load();
    for (auto _ : state) {
        rt.Step(1.0 / 60);
        ++frames;
    }
    long long after = g_allocations.load();
    benchmark::DoNotOptimize(ticks);
    // The setup is left out by taking the difference of two readings.
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(after - before) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_SteadyFrameAllocations);

}  // namespace

BENCHMARK_MAIN();
