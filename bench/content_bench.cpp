// Loading and instantiating a level-sized template: one picture, 500 items each with a button
// and an image, and a slot bar of 500 slots; against the bare JSON parse of the same text.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/Assets.h"
#include "engine/content/DocumentReader.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathReflection.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace lumora_bench {

// Stand-ins shaped like the UI layer's image and button, so the load does comparable work.
class BenchImage : public engine::Component {
    LUMORA_OBJECT(BenchImage, engine::Component)
public:
    engine::Ref<engine::TextAsset> sprite;
    engine::Color color{1, 1, 1, 1};
    float fillAmount = 1;
    bool raycastTarget = true;
};
// The name given here is the "type" that LevelDocument writes, and the field names are its
// "fields" keys; they have to change together.
LUMORA_DEFINE_TYPE(BenchImage, "Bench.Image") {
    t.Field("sprite", &BenchImage::sprite);
    t.Field("color", &BenchImage::color);
    t.Field("fillAmount", &BenchImage::fillAmount);
    t.Field("raycastTarget", &BenchImage::raycastTarget);
}

// A list of click listeners, each an object and the name of a method on it. It supplies its own
// copying and reading because the targets are links between objects, not plain values.
struct BenchEvent {
    struct Listener {
        engine::Ref<engine::Object> target;
        std::string method;
    };
    std::vector<Listener> listeners;
    void CopyFrom(const BenchEvent& s, const engine::CloneContext& c) {
        listeners.clear();
        // Each target goes through the clone context's Remap; copied as they are, the targets in a
        // copy would still be the template's objects.
        for (auto& l : s.listeners) listeners.push_back({engine::Ref<engine::Object>(c.Remap(l.target.Get())), l.method});
    }
    bool ReadJson(const engine::Json& j, engine::ReadContext& ctx) {
        // Sized before any target is resolved, so that a callback finds its slot whenever it runs.
        // The callbacks hold this and an index, so the event must not move or lose listeners until
        // they have run.
        listeners.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            listeners[i].method = j[i]["method"].get<std::string>();
            ctx.ResolveObject(j[i]["target"], engine::Object::StaticType(),
                              [this, i](engine::Object* o) { listeners[i].target = o; });
        }
        return true;
    }
    void WriteJson(engine::Json& out, engine::WriteContext&) const { out = engine::Json::array(); }
};

class BenchButton : public engine::Component {
    LUMORA_OBJECT(BenchButton, engine::Component)
public:
    bool interactable = true;
    BenchEvent onClick;
    void OnClickItem() {}
};
// OnClickItem is registered because the listeners in the document refer to it by that name.
LUMORA_DEFINE_TYPE(BenchButton, "Bench.Button") {
    t.Field("interactable", &BenchButton::interactable);
    t.Field("onClick", &BenchButton::onClick);
    t.Method("OnClickItem", &BenchButton::OnClickItem);
}

// Builds the level as text: 1003 objects (the level, the picture, the slot bar, 500 items and 500
// slots) with 1501 components, two on each item and one on each slot and on the picture.
std::string LevelDocument() {
    std::string items, slots;
    for (int i = 0; i < 500; ++i) {
        std::string id = std::to_string(i);
        // A comma goes before each element but the first. Item 200 lands at x 600 and y 500, since
        // 1400 wraps at 900. Its button's listener refers to the item's own id, so each item
        // brings one reference to resolve.
        items += std::string(i ? "," : "") + R"({"id": "item)" + id + R"(", "name": "Item)" + id +
                 R"(", "transform": {"localPosition": [)" + std::to_string(i * 3) + R"(, )" + std::to_string(i * 7 % 900) +
                 R"(, 0]}, "components": [{"type": "Bench.Image", "fields": {"sprite": {"asset": "ui/item"}, "color": [1, 1, 1, 1]}},)"
                 R"({"type": "Bench.Button", "fields": {"onClick": [{"target": {"ref": "item)" + id +
                 R"("}, "method": "OnClickItem"}]}}]})";
        slots += std::string(i ? "," : "") + R"({"name": "Slot)" + id +
                 R"(", "components": [{"type": "Bench.Image", "fields": {"sprite": {"asset": "ui/slot"}, "fillAmount": 0.5}}]})";
    }
    return R"({"objects": [{"id": "level", "name": "Level 5", "children": [)"
           R"({"id": "picture", "name": "Picture", "components": [{"type": "Bench.Image", "fields": {"sprite": {"asset": "ui/picture"}}}],)"
           R"( "children": [)" + items + R"(]}, {"id": "slots", "name": "SlotBar", "children": [)" + slots + R"(]}]}]})";
}

// Members are initialised before the constructor's body, so the runtime exists when the assets are
// added. The three names are the sprites the document refers to. Logging is off to keep output out
// of the timings.
struct World {
    World() {
        engine::Log::SetEnabled(false);
        for (const char* n : {"ui/item", "ui/slot", "ui/picture"})
            engine::Assets::Add(n, std::make_unique<engine::TextAsset>(n));
    }
    engine::Runtime runtime;
    std::string text = LevelDocument();
};

// Built on the first call and then shared, so the benchmarks work on the same text and assets.
// Each one calls it before its timed loop.
World& TheWorld() {
    static World w;
    return w;
}

// The lower bound for loading: the JSON parse alone, with the text's size reported beside it.
void BM_ParseOnly(benchmark::State& state) {
    auto& w = TheWorld();
    for (auto _ : state) {
        auto doc = engine::Json::parse(w.text.begin(), w.text.end());
        benchmark::DoNotOptimize(doc);
    }
    state.counters["bytes"] = static_cast<double>(w.text.size());
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// Adds building the template to the parse. The document, reader and template go out of scope
// inside the loop, so releasing them is timed as well.
void BM_LoadTemplate(benchmark::State& state) {
    auto& w = TheWorld();
    for (auto _ : state) {
        auto doc = engine::DocumentReader::Parse(w.text, "Level 5.json");
        engine::DocumentReader reader("Level 5.json");
        auto root = reader.ReadTemplate(*doc);
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK(BM_LoadTemplate)->Unit(benchmark::kMillisecond);

// The whole path, from text to a live copy in the world.
void BM_LoadAndInstantiate(benchmark::State& state) {
    auto& w = TheWorld();
    for (auto _ : state) {
        auto doc = engine::DocumentReader::Parse(w.text, "Level 5.json");
        engine::DocumentReader reader("Level 5.json");
        auto root = reader.ReadTemplate(*doc);
        engine::GameObject* copy = engine::Object::Instantiate(root.get());
        benchmark::DoNotOptimize(copy);
        // The copy is destroyed off the clock. Left alive, each iteration would add another 1003
        // objects to the shared world and weigh on later ones.
        state.PauseTiming();
        engine::Object::DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAndInstantiate)->Unit(benchmark::kMillisecond);

// The template is read once, outside the loop, so the time is that of cloning alone.
void BM_InstantiateOnly(benchmark::State& state) {
    auto& w = TheWorld();
    auto doc = engine::DocumentReader::Parse(w.text, "Level 5.json");
    engine::DocumentReader reader("Level 5.json");
    auto root = reader.ReadTemplate(*doc);
    for (auto _ : state) {
        engine::GameObject* copy = engine::Object::Instantiate(root.get());
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        engine::Object::DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateOnly)->Unit(benchmark::kMillisecond);

}  // namespace lumora_bench

BENCHMARK_MAIN();
