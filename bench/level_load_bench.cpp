// Loading a generated 500-item level in the shipped format from its file, phase by phase: the
// file read, the JSON parse, the template read (the document into dormant objects), freeing the
// document, and the instantiation into the scene; the first load of the process (cold) and
// warmed repetitions. Heap allocations per load are counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/DocumentReader.h"
#include "bench/CountingAllocator.h"
#include "bench/ShippedLevel.h"

using namespace engine;

namespace {

constexpr int kItems = 500;
const char* const kFile = "addressables/Level 5.json";

struct World {
    lumora_bench::GeneratedContent content{kItems};
    Runtime runtime;
    GameObject* parent = nullptr;
    World() {
        Log::SetEnabled(false);
        ContentFolder::Set(content.root());
        parent = GameObject::CreateUI("Canvas");
        parent->AddComponent<Canvas>();
    }
};

World& TheWorld() {
    static World w;
    return w;
}

struct Phases {
    double read = 0, parse = 0, load = 0, release = 0, instantiate = 0;
    long long readAllocs = 0, parseAllocs = 0, loadAllocs = 0, instantiateAllocs = 0;
};

// One load, as the addressed request and the spawner do it; the caller destroys the copy.
Phases LoadOnce(World& w, GameObject*& copy) {
    using Clock = std::chrono::steady_clock;
    Phases p;
    auto mark = Clock::now();
    long long allocs = g_allocations.load();
    auto lap = [&](double& seconds, long long& count) {
        auto now = Clock::now();
        long long a = g_allocations.load();
        seconds = std::chrono::duration<double>(now - mark).count();
        count = a - allocs;
        mark = now;
        allocs = a;
    };
    auto text = ContentFolder::ReadFile(kFile);
    lap(p.read, p.readAllocs);
    auto doc = DocumentReader::Parse(*text, kFile);
    lap(p.parse, p.parseAllocs);
    DocumentReader reader(kFile);
    auto root = reader.ReadTemplate(doc->Root());
    lap(p.load, p.loadAllocs);
    // The document is dropped once its template is read, as the addressed request does.
    doc.reset();
    long long unused = 0;
    lap(p.release, unused);
    copy = root ? Object::Instantiate(root.get(), w.parent->transform()) : nullptr;
    lap(p.instantiate, p.instantiateAllocs);
    benchmark::DoNotOptimize(copy);
    return p;
}

void Report(benchmark::State& state, const Phases& sum, long long loads) {
    const double n = static_cast<double>(loads);
    state.counters["read_us"] = sum.read / n * 1e6;
    state.counters["parse_us"] = sum.parse / n * 1e6;
    state.counters["template_us"] = sum.load / n * 1e6;
    state.counters["free_doc_us"] = sum.release / n * 1e6;
    state.counters["instantiate_us"] = sum.instantiate / n * 1e6;
    state.counters["allocs/load"] =
        static_cast<double>(sum.readAllocs + sum.parseAllocs + sum.loadAllocs + sum.instantiateAllocs) / n;
    state.counters["allocs_template"] = static_cast<double>(sum.loadAllocs) / n;
    state.counters["allocs_instantiate"] = static_cast<double>(sum.instantiateAllocs) / n;
}

void Accumulate(Phases& sum, const Phases& p) {
    sum.read += p.read;
    sum.parse += p.parse;
    sum.load += p.load;
    sum.release += p.release;
    sum.instantiate += p.instantiate;
    sum.readAllocs += p.readAllocs;
    sum.parseAllocs += p.parseAllocs;
    sum.loadAllocs += p.loadAllocs;
    sum.instantiateAllocs += p.instantiateAllocs;
}

// Loads the level from its file once per iteration, copies destroyed outside the timing.
void LoadLevel(benchmark::State& state) {
    auto& w = TheWorld();
    Phases sum;
    long long loads = 0;
    for (auto _ : state) {
        GameObject* copy = nullptr;
        Accumulate(sum, LoadOnce(w, copy));
        ++loads;
        state.PauseTiming();
        if (copy) Object::DestroyImmediate(copy);
        state.ResumeTiming();
    }
    Report(state, sum, loads);
}

// Registered first, so that it is the first load of the process.
void BM_LevelLoadCold(benchmark::State& state) { LoadLevel(state); }
BENCHMARK(BM_LevelLoadCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LevelLoadWarm(benchmark::State& state) { LoadLevel(state); }
BENCHMARK(BM_LevelLoadWarm)->Unit(benchmark::kMillisecond);

// The bare JSON parse of the same text, the floor a load is held against.
void BM_LevelParseOnly(benchmark::State& state) {
    auto& w = TheWorld();
    const std::string& text = w.content.text();
    const long long before = g_allocations.load();
    for (auto _ : state) {
        auto doc = Json::parse(text.begin(), text.end());
        benchmark::DoNotOptimize(doc);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["allocs/parse"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelParseOnly)->Unit(benchmark::kMillisecond);

// Instantiation alone from a template read once.
void BM_LevelInstantiateOnly(benchmark::State& state) {
    auto& w = TheWorld();
    auto text = ContentFolder::ReadFile(kFile);
    auto doc = DocumentReader::Parse(*text, kFile);
    DocumentReader reader(kFile);
    auto root = reader.ReadTemplate(doc->Root());
    if (!root) {
        state.SkipWithError("the generated level did not read");
        return;
    }
    long long allocs = 0;
    for (auto _ : state) {
        long long before = g_allocations.load();
        GameObject* copy = Object::Instantiate(root.get(), w.parent->transform());
        allocs += g_allocations.load() - before;
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        Object::DestroyImmediate(copy);
        state.ResumeTiming();
    }
    state.counters["allocs/instantiate"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelInstantiateOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
