// The shipped localisation table: reading and building it, and the cost of one lookup.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/CountingAllocator.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "game/localisation/Localization.h"

namespace {

std::string ShippedTable() {
    engine::ContentFolder::Set(std::filesystem::path(LUMORA_SOURCE_DIR) / "content");
    auto text = engine::ContentFolder::ReadFile("resources/Localization.csv");
    return text ? *text : std::string();
}

// Parse and build of the whole table, as the first lookup of a run does.
void BM_LoadShippedTable(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const std::string table = ShippedTable();
    if (table.empty()) {
        state.SkipWithError("no shipped table");
        return;
    }
    engine::Runtime world;
    long long before = g_allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(Localization::LoadCSV(table, false));
    state.counters["allocs/load"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["keys"] = static_cast<double>(Localization::dictionary().size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * table.size()));
}
BENCHMARK(BM_LoadShippedTable)->Unit(benchmark::kMillisecond);

// One lookup of an existing key in the current language, cycling over every key of the table.
void BM_LookupKnownKey(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const std::string table = ShippedTable();
    engine::Runtime world;
    if (table.empty() || !Localization::LoadCSV(table, false)) {
        state.SkipWithError("no shipped table");
        return;
    }
    std::vector<std::string> keys;
    for (const auto& [key, texts] : Localization::dictionary()) keys.push_back(key);
    (void)Localization::Get(keys.front());
    std::size_t i = 0;
    long long before = g_allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Localization::Get(keys[i]));
        if (++i == keys.size()) i = 0;
    }
    state.counters["allocs/lookup"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LookupKnownKey);

}  // namespace

BENCHMARK_MAIN();
