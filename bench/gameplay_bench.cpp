// A frame of the game scene with a 500-item level in play: the zoom view gating every item by
// zoom, the pan view, the level and its slot bar, with a finger resting still on the picture
// so the pan view's touch path runs too. Allocations per steady frame are counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VectorImage.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/ItemFindSlot.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/ZoomHand.h"
#include "game/gameplay/MultiTouchScrollRect.h"
#include "game/gameplay/Vistrel.h"
#include "bench/CountingAllocator.h"

using namespace engine;

namespace {

// Center is an offset from the parent's anchor, in the parent's own units, so anything nested
// under a scaled object scales with it. The cast relies on CreateUI giving each object a
// RectTransform as its transform.
RectTransform* Rect(Transform* parent, const std::string& name, Vector2 center, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateUI(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    return rt;
}

// The world is declared before the input because the input is built on it; members are destroyed
// in reverse, so the input goes first.
struct GameScene {
    testing::TestWorld world;
    testing::TestInput input{world};
    Vistrel* view = nullptr;

    explicit GameScene(int itemCount) {
        Log::SetEnabled(false);
        // The item list is static and outlives a scene, so it is emptied here, or front() and the
        // item count below could pick up items of an earlier scene.
        LevelManager::itemFinds.clear();
        auto* canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
        RectTransform* scrollObject = Rect(canvas->transform(), "ScrollView", {0, 0}, {1080, 1920});
        auto* pan = scrollObject->gameObject()->AddComponent<MultiTouchScrollRect>();
        view = scrollObject->gameObject()->AddComponent<Vistrel>();
        // The zoom view stays off until the level, the pan view and the zoom limits are set, and
        // is switched on just before the first frame.
        view->SetEnabled(false);

        RectTransform* root = Rect(scrollObject, "Level", {0, 0}, {1080, 1920});
        RectTransform* viewport = Rect(root, "View", {0, 0}, {1080, 1920});
        RectTransform* picture = Rect(viewport, "Picture", {0, 0}, {4000, 4000});
        picture->gameObject()->AddComponent<Image>();
        for (int i = 0; i < itemCount; ++i) {
            // Items fill rows of 24, 160 apart. Item 499 falls in column 19 of row 20, at (1140,
            // 1300), and column 23 ends at x = 1780, so 500 items stay inside the 4000-wide
            // picture.
            RectTransform* r = Rect(picture, "Item", {-1900.0f + 160.0f * static_cast<float>(i % 24), -1900.0f + 160.0f * static_cast<float>(i / 24)}, {60, 60});
            auto* art = r->gameObject()->AddComponent<VectorImage>();
            r->gameObject()->AddComponent<Button>();
            auto* item = r->gameObject()->AddComponent<ItemFind>();
            item->icon = art;
            // Thresholds cycle from 3 to 9, so each one lies above the zoom of 2.5 set below, and
            // those from 6 up lie beyond the maximum of 5.
            item->zoomValueAllowSeeItem = 3.0f + static_cast<float>(i % 7);
        }
        RectTransform* slots = Rect(root, "Slots", {0, -860}, {1080, 200});
        auto* bar = slots->gameObject()->AddComponent<ScrollRect>();
        RectTransform* barView = Rect(slots, "Viewport", {0, 0}, {1080, 200});
        RectTransform* barContent = Rect(barView, "Content", {0, 0}, {180.0f * static_cast<float>(itemCount), 200});
        bar->viewport = barView;
        bar->content = barContent;
        RectTransform* slotTemplate = Rect(root, "Slot", {0, 0}, {180, 180});
        // Switched off before ItemFindSlot is added, so the component joins an inactive object
        // while its border and tick are still unset.
        slotTemplate->gameObject()->SetActive(false);
        auto* slot = slotTemplate->gameObject()->AddComponent<ItemFindSlot>();
        slot->border = Rect(slotTemplate, "Border", {0, 0}, {180, 180})->gameObject()->AddComponent<Image>();
        slot->bordertTick = Rect(slotTemplate, "Tick", {0, 0}, {180, 180})->gameObject()->AddComponent<Image>();

        auto* level = root->gameObject()->AddComponent<LevelManager>();
        level->content = picture;
        level->viewTranform = viewport;
        level->itemSlots = slots->gameObject();
        level->itemSlotParent = barContent;
        level->slot = slot;
        level->itemFillAmountText = Rect(root, "Progress", {0, 900}, {200, 80})->gameObject()->AddComponent<Text>();

        // The hint hand follows the first item, as after a bought hint.
        RectTransform* hand = Rect(canvas->transform(), "HintHand", {0, 0}, {160, 160});
        auto* zoomHand = hand->gameObject()->AddComponent<ZoomHand>();
        zoomHand->handZoom = Rect(hand, "HandZoom", {0, 0}, {160, 160})->gameObject();
        zoomHand->handPickItem = Rect(hand, "HandPick", {0, 0}, {160, 160})->gameObject();
        // front() needs a non-empty list, so itemCount must be at least 1 and the items must be
        // listed by now, before any frame has been stepped.
        zoomHand->SetTargetItem(LevelManager::itemFinds.front().Get());

        pan->content = picture;
        pan->viewport = viewport;
        pan->SetEnabled(true);
        view->minMaxZoom = {1, 5};
        view->SetEnabled(true);
        world.StepFrames(3);
        // Target and current zoom get the same value, which leaves no gap to close during the
        // measured frames.
        view->SetTargetZoom(2.5f);
        view->SetCurrentZoom(2.5f);
        // The finger is never moved or lifted. The 30 frames after it keep the start of the touch
        // out of the measurement.
        input.TouchDown(0, {540, 960});
        world.StepFrames(30);
    }
    // This body runs before the members are destroyed, so the list is emptied while the world
    // still exists.
    ~GameScene() {
        Log::SetEnabled(true);
        LevelManager::itemFinds.clear();
    }
};

void BM_GameSceneFrame500Items(benchmark::State& state) {
    GameScene scene(500);
    // Read after the scene is built, so construction and settling are left out; the total is later
    // divided by the iterations, and 50 allocations over 1000 frames would show as 0.05.
    const long long before = g_allocations.load();
    for (auto _ : state) scene.world.Step();
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["items"] = static_cast<double>(LevelManager::itemFinds.size());
}
BENCHMARK(BM_GameSceneFrame500Items)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
