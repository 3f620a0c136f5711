// A frame of the shipped game scene ("Main") with a generated level of 100 to 5,000 items in
// the shipped format, put in play the way `--level` does: a finger resting on the picture, two
// fingers pinching, and no input at all. Allocations per frame are counted; the idle run also
// counts the frame in which the idle nudge first appears, and the pinch reports its frame
// against the resting finger's of the same level size in this run ("x resting").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/ServiceFactory.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "game/gameplay/WaitShowTutorial.h"
#include "bench/CountingAllocator.h"
#include "bench/ReturningPlayer.h"
#include "bench/ShippedLevel.h"

using namespace engine;

namespace {

enum class Mode { FingerResting, Zooming, Idle };

struct GameScene {
    lumora_bench::GeneratedContent content;
    engine::testing::TestWorld world{1.0 / 60};
    engine::testing::TestInput input{world};
    bool ready = false;

    explicit GameScene(int items) : content(items) {
        Log::SetEnabled(false);
        ContentFolder::Set(content.root());
        if (!SceneDocuments::Install()) return;
        StartupHooks::RunBeforeSceneLoad();
        lumora_bench::AnswerConsentAsReturningPlayer();
        SceneManager::LoadFirstScene();
        world.StepFrames(2);
        DataManager::SetCurrentLevel(lumora_bench::kGeneratedPosition);
        ready = world.RunUntil(
            [] {
                auto* spawner = Object::FindObjectOfType<SpawnLevelManager>();
                return spawner && spawner->CurrentLevel;
            },
            60);
        world.RunFor(3.5);
    }
    ~GameScene() {
        Quenby::ServiceFactory::Instance().Reset();
        ContentFolder::Set({});
        Log::SetEnabled(true);
    }
};

// The resting finger's frame by level size, in seconds, for the pinch to compare with.
std::map<long long, double>& RestingFrame() {
    static std::map<long long, double> seconds;
    return seconds;
}

void GameSceneFrame(benchmark::State& state, Mode mode) {
    auto scene = std::make_unique<GameScene>(static_cast<int>(state.range(0)));
    if (!scene->ready || static_cast<int>(LevelManager::itemFinds.size()) != state.range(0)) {
        state.SkipWithError("the generated level did not come into play");
        return;
    }
    const Vector2 center{540, 1000};
    long long nudgeAllocations = -1;
    if (mode == Mode::Idle) {
        // Steps until the idle nudge shows, counting the allocations of that frame.
        auto* nudge = Object::FindObjectOfType<WaitShowTutorial>();
        for (int i = 0; i < 60 * 30 && nudge && nudge->hand && !nudge->hand->activeSelf(); ++i) {
            long long before = g_allocations.load();
            scene->world.Step();
            if (nudge->hand->activeSelf()) nudgeAllocations = g_allocations.load() - before;
        }
        scene->world.StepFrames(60);
    } else if (mode == Mode::FingerResting) {
        scene->input.TouchDown(0, center);
        scene->world.StepFrames(30);
    } else {
        scene->input.TouchDown(0, {center.x - 150, center.y});
        scene->input.TouchDown(1, {center.x + 150, center.y});
        scene->world.StepFrames(5);
    }
    long long frame = 0;
    const long long before = g_allocations.load();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (mode == Mode::Zooming) {
            // The fingers move apart and back over two seconds, so the zoom never settles.
            float half = 150 + 120 * static_cast<float>(std::sin(static_cast<double>(frame) * 3.14159265 / 60));
            scene->input.TouchMove(0, {center.x - half, center.y});
            scene->input.TouchMove(1, {center.x + half, center.y});
        }
        scene->world.Step();
        ++frame;
    }
    // Read before any counter is set: setting one allocates.
    const long long allocated = g_allocations.load() - before;
    const double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() /
                            static_cast<double>(state.iterations());
    if (mode == Mode::FingerResting) RestingFrame()[state.range(0)] = perFrame;
    if (auto it = RestingFrame().find(state.range(0)); mode == Mode::Zooming && it != RestingFrame().end())
        state.counters["x resting"] = perFrame / it->second;
    state.counters["allocs/frame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
    if (mode == Mode::Idle) state.counters["allocs@nudge"] = static_cast<double>(nudgeAllocations);
    state.counters["items"] = static_cast<double>(LevelManager::itemFinds.size());
    scene.reset();
}

void BM_GameSceneFingerResting(benchmark::State& state) { GameSceneFrame(state, Mode::FingerResting); }
void BM_GameSceneZooming(benchmark::State& state) { GameSceneFrame(state, Mode::Zooming); }
void BM_GameSceneIdle(benchmark::State& state) { GameSceneFrame(state, Mode::Idle); }

BENCHMARK(BM_GameSceneFingerResting)->Arg(100)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSceneZooming)->Arg(100)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSceneIdle)->Arg(100)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
