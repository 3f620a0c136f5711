// Drawing with the window front end, offscreen on the software renderer at the phone's
// 1080 x 1920: a 500-item level (picture, items, a masked slot bar of sliced slots with icons,
// texts) seen whole and zoomed in, the same on the accelerated renderer when a display is
// there, and a shipped level loaded with its art rasterised from scratch.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/window/Frontend.h"
#include "bench/ReturningPlayer.h"
#include "engine/content/Addressables.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/VectorImage.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "game/framework/ServiceFactory.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/LevelManager.h"

using namespace engine;
using lumora::window::Frontend;
using lumora::window::OffscreenTarget;

namespace {

const std::string kArt = std::string(LUMORA_SOURCE_DIR) + "/content/art";

// This function hides engine::Rect inside the namespace, which is why MakeSprite has to write the
// type with its qualifier.
RectTransform* Rect(Transform* parent, const std::string& name, Vector2 center, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateUI(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    return rt;
}

struct Level500 {
    testing::TestWorld world;
    std::vector<std::unique_ptr<Sprite>> sprites;
    RectTransform* picture = nullptr;

    // The vector owns the sprites and components get raw pointers. Holding them through unique_ptr
    // keeps those pointers valid when the vector grows. The side is the sprite's own size,
    // separate from the size at which it is shown.
    Sprite* MakeSprite(const std::string& name, float side) {
        sprites.push_back(std::make_unique<Sprite>(name, engine::Rect{0, 0, side, side}));
        return sprites.back().get();
    }

    explicit Level500(float zoom) {
        Log::SetEnabled(false);
        auto* canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
        picture = Rect(canvas->transform(), "Picture", {0, 0}, {4000, 4000});
        picture->gameObject()->AddComponent<Image>()->sprite = MakeSprite("level/attic", 4096);
        const char* items[] = {"item/key", "item/cup", "item/clock", "item/book", "item/shell", "item/feather"};
        // Six sprites serve all 500 items and all 500 slot icons, so the scene has many quads but
        // few distinct images. Item 499 takes index 499 % 6 = 1, the cup.
        std::vector<Sprite*> itemSprites;
        for (const char* n : items) itemSprites.push_back(MakeSprite(n, 256));
        for (int i = 0; i < 500; ++i) {
            RectTransform* r = Rect(picture, "Item",
                                    {-1900.0f + 160.0f * static_cast<float>(i % 24), -1900.0f + 160.0f * static_cast<float>(i / 24)},
                                    {100, 100});
            r->gameObject()->AddComponent<VectorImage>()->sprite = itemSprites[static_cast<size_t>(i) % itemSprites.size()];
        }
        // Only the picture and the items under it are scaled; the bar and texts hang from the
        // canvas and keep their size. At 0.27 the 4000-wide picture comes to 1080.
        picture->SetLocalScale({zoom, zoom, 1});
        RectTransform* bar = Rect(canvas->transform(), "Slots", {0, -850}, {1080, 220});
        bar->gameObject()->AddComponent<Image>()->sprite = MakeSprite("ui/slot_bar", 256);
        bar->gameObject()->GetComponent<Image>()->type = Image::Type::Sliced;
        // The mask matters because the slots run far past the bar. They stand 190 apart from x =
        // -450, so slot 5 spans 410 to 590 and is cut at the bar's edge of 540, while slot 6
        // onwards lies wholly outside.
        bar->gameObject()->AddComponent<RectMask2D>();
        Sprite* border = MakeSprite("ui/slot_border", 256);
        for (int i = 0; i < 500; ++i) {
            RectTransform* slot = Rect(bar, "Slot", {-450.0f + 190.0f * static_cast<float>(i), 0}, {180, 180});
            auto* b = slot->gameObject()->AddComponent<Image>();
            b->sprite = border;
            b->type = Image::Type::Sliced;
            Rect(slot, "Icon", {0, 0}, {140, 140})->gameObject()->AddComponent<VectorImage>()->sprite =
                itemSprites[static_cast<size_t>(i) % itemSprites.size()];
        }
        auto* title = Rect(canvas->transform(), "Title", {0, 880}, {800, 80})->gameObject()->AddComponent<Text>();
        title->SetText("Level 12");
        title->fontSize = 56;
        title->alignment = TextAnchor::MiddleCenter;
        auto* count = Rect(canvas->transform(), "Count", {380, 880}, {200, 80})->gameObject()->AddComponent<Text>();
        count->SetText("3/500");
        count->fontSize = 40;
        world.StepFrames(2);
    }
    ~Level500() { Log::SetEnabled(true); }
};

// The renderer is borrowed and must outlive the call. The front end made here is gone on return,
// before the caller destroys the renderer. Callers set at most one of panning and pinching, as
// both advance the same frame counter.
void DrawLevel(benchmark::State& state, SDL_Renderer* renderer, float zoom, bool present, bool panning = false,
               bool pinching = false) {
    // Declared before the front end, which refers to this level's runtime and so has to be
    // destroyed first.
    Level500 level(zoom);
    Frontend frontend(level.world.runtime(), renderer, kArt);
    frontend.SetDrawEachFrame(false);
    frontend.Draw();  // art rasterised outside the timing
    int frame = 0;
    double restretches = 0;
    for (auto _ : state) {
        // A steady drag: 8 pixels a frame to and fro across 1600 pixels, so the view keeps
        // moving past what was stretched before.
        if (panning) {
            // A triangle wave with a period of 400 frames: frame 1 gives t = 8 and x = -792, frame
            // 200 gives t = 1600 and x = 800, frame 300 is back at 0, and frame 400 wraps to t = 0
            // and x = -800.
            int t = (++frame * 8) % 3200;
            level.picture->SetAnchoredPosition({static_cast<float>(t < 1600 ? t : 3200 - t) - 800.0f, 0});
        }
        if (pinching) {
            // A slow pinch: the scale changes every frame.
            float t = static_cast<float>(++frame % 120) / 120.0f;
            // The factor rises from 1 to 1.125 at frame 60 and falls back to 1 at frame 120, so a
            // zoom of 2.5 peaks at 2.8125.
            float z = zoom * (1.0f + 0.25f * (t < 0.5f ? t : 1 - t));
            level.picture->SetLocalScale({z, z, 1});
        }
        frontend.Draw();
        // Summed after each draw to give a mean per frame, whereas the quads, culled and batches
        // reported below are those of the last draw alone.
        restretches += frontend.scene().stats().restretched;
        // SDL may queue draw commands, so each iteration ends with a present or a flush; otherwise
        // queued work could fall outside the iteration that caused it.
        if (present) SDL_RenderPresent(renderer);
        else SDL_RenderFlush(renderer);
    }
    const auto& s = frontend.scene().stats();
    state.counters["quads"] = s.quads;
    state.counters["culled"] = s.culled;
    state.counters["batches"] = s.batches;
    state.counters["textureMB"] = static_cast<double>(frontend.art().textureBytes()) / (1024.0 * 1024.0);
    // The floor of 1 keeps the division defined when no iteration has run.
    state.counters["restretchedPerFrame"] = restretches / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["keptMB"] = static_cast<double>(frontend.scene().keptBytes()) / (1024.0 * 1024.0);
}

void BM_DrawLevel500Software(benchmark::State& state) {
    TTF_Init();
    OffscreenTarget target(1080, 1920);
    // Benchmark arguments are whole numbers, so the scale is passed in hundredths: 27 becomes
    // 0.27. The target lives in this function and therefore outlasts the front end inside
    // DrawLevel.
    DrawLevel(state, target.renderer(), state.range(0) / 100.0f, false);
}
// Whole picture on screen (0.27) and zoomed in as during play (1.0, 2.5).
BENCHMARK(BM_DrawLevel500Software)->Arg(27)->Arg(100)->Arg(250)->Unit(benchmark::kMillisecond);

void BM_DrawLevel500SoftwarePanning(benchmark::State& state) {
    TTF_Init();
    OffscreenTarget target(1080, 1920);
    // At scales 1.0 and 2.5 the picture still covers the 1080-wide view at either end of the drag;
    // at 0.27 a shift of 800 carries it out of view, so the work per frame varies along the way.
    DrawLevel(state, target.renderer(), state.range(0) / 100.0f, false, true);
}
BENCHMARK(BM_DrawLevel500SoftwarePanning)->Arg(27)->Arg(100)->Arg(250)->Unit(benchmark::kMillisecond);

void BM_DrawLevel500SoftwarePinching(benchmark::State& state) {
    TTF_Init();
    OffscreenTarget target(1080, 1920);
    // The three flags are present, panning and pinching, in that order.
    DrawLevel(state, target.renderer(), state.range(0) / 100.0f, false, false, true);
}
BENCHMARK(BM_DrawLevel500SoftwarePinching)->Arg(27)->Arg(100)->Arg(250)->Unit(benchmark::kMillisecond);

void BM_DrawLevel500Accelerated(benchmark::State& state) {
    // A machine without a display is reported as skipped, and nothing has been created yet that
    // would need undoing.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display for an accelerated renderer");
        return;
    }
    TTF_Init();
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1080, 1920, SDL_WINDOW_HIDDEN);
    // A failed window also leaves the renderer null, so the single check below covers both
    // failures.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError("no accelerated renderer");
    } else {
        DrawLevel(state, renderer, state.range(0) / 100.0f, false);
        // Teardown runs from renderer to window to video subsystem, each before the thing it
        // depends on.
        SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_DrawLevel500Accelerated)->Arg(27)->Arg(250)->Unit(benchmark::kMillisecond);

// A shipped level from its template to its first drawn frame: the addressed load (one frame
// at least), instantiating it, and rasterising its picture, objects, items and UI art from SVG
// (range 1: 0), or reading the rasters a first load kept in a data folder's art cache (1).
struct LevelLoad {
    double seconds = 0;
    double textureBytes = 0;
    bool ok = false;
};

LevelLoad LoadLevelWithArt(OffscreenTarget& target, int number, const std::filesystem::path& cache) {
    LevelLoad load;
    testing::TestWorld world;
    Log::SetEnabled(false);
    if (SceneDocuments::Install()) {
        auto* canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
        world.Step();
        auto start = std::chrono::steady_clock::now();
        auto handle = Addressables::LoadAssetAsync("Level " + std::to_string(number));
        while (!handle.IsDone()) world.Step();
        GameObject* level = Object::Instantiate(handle.Result(), canvas->transform());
        Frontend frontend(world.runtime(), target.renderer(), kArt);
        frontend.art().SetDiskCache(cache);
        frontend.SetDrawEachFrame(false);
        world.Step();
        frontend.Draw();
        auto end = std::chrono::steady_clock::now();
        load = {std::chrono::duration<double>(end - start).count(), static_cast<double>(frontend.art().textureBytes()),
                level != nullptr};
    }
    Log::SetEnabled(true);
    return load;
}

void BM_LoadShippedLevelWithArt(benchmark::State& state) {
    TTF_Init();
    ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
    OffscreenTarget target(1080, 1920);
    const int number = static_cast<int>(state.range(0));
    std::filesystem::path cache;
    if (state.range(1) != 0) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumora-art-cache-XXXXXX").string();
        if (mkdtemp(tmpl.data())) cache = tmpl;
        (void)LoadLevelWithArt(target, number, cache);  // a first load, untimed, fills the cache
    }
    double bytes = 0;
    for (auto _ : state) {
        LevelLoad load = LoadLevelWithArt(target, number, cache);
        if (!load.ok) {
            state.SkipWithError("the level did not load");
            break;
        }
        state.SetIterationTime(load.seconds);
        bytes = load.textureBytes;
    }
    state.counters["textureMB"] = bytes / (1024.0 * 1024.0);
    std::error_code ec;
    if (!cache.empty()) std::filesystem::remove_all(cache, ec);
    ContentFolder::Set({});
}
BENCHMARK(BM_LoadShippedLevelWithArt)
    ->Args({1, 0})->Args({12, 0})->Args({1, 1})->Args({12, 1})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A frame of the shipped game scene as a player sees it once the level is in place.
void BM_DrawShippedLevelSoftware(benchmark::State& state) {
    TTF_Init();
    ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
    {
        testing::TestWorld world(0.05);
        Log::SetEnabled(false);
        if (!SceneDocuments::Install()) {
            state.SkipWithError("content did not install");
            return;
        }
        StartupHooks::RunBeforeSceneLoad();
        lumora_bench::AnswerConsentAsReturningPlayer();
        SceneManager::LoadFirstScene();
        world.StepFrames(2);
        DataManager::SetCurrentLevel(static_cast<int>(state.range(0)));
        if (!world.RunUntil([] { return !LevelManager::itemFinds.empty(); }, 15)) state.SkipWithError("no level");
        world.RunFor(3.5);
        OffscreenTarget target(1080, 1920);
        Frontend frontend(world.runtime(), target.renderer(), kArt);
        frontend.SetDrawEachFrame(false);
        frontend.Draw();
        for (auto _ : state) {
            frontend.Draw();
            SDL_RenderFlush(target.renderer());
        }
        state.counters["quads"] = frontend.scene().stats().quads;
        state.counters["textureMB"] = static_cast<double>(frontend.art().textureBytes()) / (1024.0 * 1024.0);
        state.counters["keptMB"] = static_cast<double>(frontend.scene().keptBytes()) / (1024.0 * 1024.0);
        Quenby::ServiceFactory::Instance().Reset();
        Log::SetEnabled(true);
    }
    ContentFolder::Set({});
}
BENCHMARK(BM_DrawShippedLevelSoftware)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
