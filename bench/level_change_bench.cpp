// A full level change as the HUD makes it: the loading box shown, the game scene reloaded, the
// level template loaded and handed to the zoom view, and the loading box finished on the level's
// notice. The level is a 500-item version of the second shipped level, in a copy of the shipped
// content. Time is simulated (frames of 1/60 s); the figure is the wall time of one change.
// Objects alive (game objects and components, every scene) are counted before and after.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/Advertisements.h"
#include "game/framework/ServiceFactory.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/LoadingBox.h"
#include "bench/CountingAllocator.h"
#include "bench/ReturningPlayer.h"

namespace fs = std::filesystem;
using Bus = YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

namespace {

constexpr int kItems = 500;

// Shipped content with "Level 2" grown to kItems items spread over its picture.
fs::path MakeContent() {
    std::string tmpl = (fs::temp_directory_path() / "lumora-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return {};
    fs::path root = tmpl;
    fs::copy(fs::path(LUMORA_SOURCE_DIR) / "content", root, fs::copy_options::recursive);
    fs::path level = root / "addressables" / "Level 2.json";
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(level));
    nlohmann::json* picture = nullptr;
    nlohmann::json* sample = nullptr;
    auto isItem = [](const nlohmann::json& o) {
        if (!o.contains("components")) return false;
        for (const auto& comp : o["components"])
            if (comp.value("type", "") == "ItemFind") return true;
        return false;
    };
    std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& o) {
        if (!o.contains("children")) return;
        for (auto& c : o["children"]) {
            if (isItem(c) && !sample) {
                sample = &c;
                picture = &o;
            }
            if (!sample) walk(c);
        }
    };
    for (auto& o : doc["objects"]) walk(o);
    if (!picture || !sample) return {};
    nlohmann::json item = *sample;
    nlohmann::json kept = nlohmann::json::array();
    for (auto& c : (*picture)["children"])
        if (!isItem(c)) kept.push_back(c);
    for (int i = 0; i < kItems; ++i) {
        nlohmann::json copy = item;
        const std::string id = "benchItem" + std::to_string(i);
        copy["id"] = id;
        copy["name"] = "Item " + std::to_string(i + 1);
        copy["rect"]["anchoredPosition"] = {-1000 + 90 * (i % 23), -1000 + 90 * (i / 23)};
        for (auto& comp : copy["components"]) {
            if (comp["type"] == "Button") comp["fields"]["onClick"][0]["target"]["ref"] = id;
            if (comp["type"] == "ItemFind") comp["fields"]["icon"]["ref"] = id;
        }
        kept.push_back(copy);
    }
    (*picture)["children"] = kept;
    std::ofstream(level) << doc.dump();
    return root;
}

long long LiveObjects() {
    long long n = 0;
    engine::Runtime::Current().ForEachGameObject(
        [&n](engine::GameObject& go) {
            n += 1 + static_cast<long long>(go.Components().size());
            return true;
        },
        true);
    return n;
}

void BM_LevelChange500Items(benchmark::State& state) {
    const fs::path content = MakeContent();
    if (content.empty()) {
        state.SkipWithError("could not build the benchmark content");
        return;
    }
    {
        engine::testing::TestWorld world;
        engine::Log::SetEnabled(getenv("BENCH_LOG") != nullptr);
        engine::ContentFolder::Set(content);
        if (!engine::SceneDocuments::Install()) {
            state.SkipWithError("content does not install");
            return;
        }
        engine::StartupHooks::RunBeforeSceneLoad();
        lumora_bench::AnswerConsentAsReturningPlayer();
        DataManager::SetLevelUnlockAmount(2);  // launched at position 2, the grown level
        engine::SceneManager::LoadFirstScene();
        if (!engine::Object::FindObjectOfType<Quenby::Ads::Advertisements>()) {
            auto* ads = engine::GameObject::Create("Advertisements")->AddComponent<Quenby::Ads::Advertisements>();
            engine::Object::DontDestroyOnLoad(ads->gameObject());
        }
        bool loaded = false;
        auto onLoaded = Bus::CallBackObserver::From([&loaded](const std::any&) { loaded = true; });
        Bus::Instance().AddObserver(ObserverName::LOAD_LEVEL_COMPLETE, onLoaded);
        auto settle = [&] {
            world.RunUntil([&loaded] { return loaded; }, 30);
            // The loading box's completion (1 s) and a frame for its destruction.
            world.RunFor(1.2);
        };
        settle();
        if (getenv("BENCH_LOG"))
            for (const auto& m : world.log().Messages(engine::LogLevel::Error)) std::fprintf(stderr, "%s\n", m.c_str());
        const long long before = LiveObjects();
        const std::size_t items = LevelManager::itemFinds.size();
        const long long allocsBefore = g_allocations.load();
        double toHandOver = 0;
        for (auto _ : state) {
            loaded = false;
            const auto start = std::chrono::steady_clock::now();
            DataManager::SetCurrentLevel(2);
            Bus::Instance().Notify(ObserverName::ON_SELECT_LEVEL);
            // The reload and the template load, up to the level built with all its items.
            world.Step();
            world.RunUntil([] { return LevelManager::itemFinds.size() >= kItems; }, 30);
            toHandOver += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            settle();
        }
        state.counters["ms_to_level_built"] = toHandOver / static_cast<double>(state.iterations());
        const long long after = LiveObjects();
        state.counters["items"] = static_cast<double>(items);
        state.counters["objects_before"] = static_cast<double>(before);
        state.counters["objects_after"] = static_cast<double>(after);
        state.counters["leaked_objects"] = static_cast<double>(after - before);
        state.counters["allocs/change"] =
            static_cast<double>(g_allocations.load() - allocsBefore) / static_cast<double>(state.iterations());
        Bus::Instance().RemoveObserver(ObserverName::LOAD_LEVEL_COMPLETE, onLoaded);
        Quenby::ServiceFactory::Instance().Reset();
        engine::ContentFolder::Set({});
        engine::Log::SetEnabled(true);
    }
    std::error_code ec;
    fs::remove_all(content, ec);
}
BENCHMARK(BM_LevelChange500Items)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
