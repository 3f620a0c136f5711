// Cost of the UI event path: a raycast and a full tap over a canvas of 2,000 raycast targets,
// and the event system's per-frame cost when there is no input.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "bench/CountingAllocator.h"

using namespace engine;

namespace {

// 20 panels of 100 buttons each (2,000 raycast targets plus the panels' own images), a grid
// over the whole screen, so every tap walks the whole tree.
struct Scene {
    testing::TestWorld world;
    int clicks = 0;
    Scene() {
        GameObject* root = GameObject::CreateUI("Canvas");
        root->AddComponent<Canvas>();
        for (int p = 0; p < 20; ++p) {
            GameObject* panel = GameObject::CreateUI("Panel", root->transform());
            auto* prt = static_cast<RectTransform*>(panel->transform());
            prt->SetSizeDelta({1080, 96});
            prt->SetAnchoredPosition({0, -960 + 48 + 96.0f * p});
            for (int i = 0; i < 100; ++i) {
                GameObject* cell = GameObject::CreateUI("Cell", panel->transform());
                auto* rt = static_cast<RectTransform*>(cell->transform());
                rt->SetSizeDelta({10, 90});
                rt->SetAnchoredPosition({-540 + 5 + 10.8f * i, 0});
                cell->AddComponent<Image>();
                cell->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
            }
        }
        world.Step();
    }
    InputState& input() { return world.runtime().Module<InputState>(); }
};

void BM_Raycast2000Targets(benchmark::State& state) {
    Scene scene;
    auto& events = EventSystem::Current();
    RaycastResult hit;
    for (auto _ : state) {
        bool found = events.Raycast({543, 1010}, hit);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Raycast2000Targets)->Unit(benchmark::kMicrosecond);

// Down in one frame, up (and the click) in the next: raycasts, dispatch and the listener.
void BM_Tap2000Targets(benchmark::State& state) {
    Scene scene;
    auto& events = EventSystem::Current();
    auto& input = scene.input();
    for (auto _ : state) {
        input.PostTouchDown(0, {543, 1010});
        input.BeginFrame();
        events.Process();
        input.PostTouchUp(0);
        input.BeginFrame();
        events.Process();
    }
    if (scene.clicks != static_cast<int>(state.iterations())) state.SkipWithError("a tap did not click");
    state.counters["clicks"] = scene.clicks;
}
BENCHMARK(BM_Tap2000Targets)->Unit(benchmark::kMicrosecond);

// The event system's frame step with no touch and a still mouse.
void BM_IdleEventSystemFrame(benchmark::State& state) {
    Scene scene;
    auto& events = EventSystem::Current();
    auto& input = scene.input();
    input.BeginFrame();
    long long before = g_allocations.load();
    for (auto _ : state) {
        input.BeginFrame();
        events.Process();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleEventSystemFrame)->Unit(benchmark::kNanosecond);

// A whole idle world frame over that canvas (every phase, not only the event system).
void BM_IdleWorldFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.world.Step();
}
BENCHMARK(BM_IdleWorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
