// The shipped game scene's item buttons follow the zoom frame by frame, through real pinches,
// wheel turns and taps: an item is tappable on the first frame after the picture reached a
// third of its threshold and stops being tappable when the picture shrinks below it again;
// every button is off while a wrong-tap lock runs and follows the zoom again the frame it ends;
// and once the zoom view runs, a button switched on by anything else is put back.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/input/DeviceType.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "game/gameplay/TutorialController.h"
#include "game/gameplay/Vistrel.h"
#include "tests/support/CaseName.h"
#include "tests/support/ConsentAnswered.h"
#include "tests/support/RateAnswered.h"

using namespace engine;

namespace {

class ShippedItemGating : public ::testing::Test {
protected:
    void SetUp() override {
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
    }
    void TearDown() override { ContentFolder::Set({}); }

    // Boots the shipped content at a play position, the way the runner does, and waits until
    // the level has been handed over and its opening pan has ended.
    void Boot(int position, DeviceType device) {
        input.SetDeviceType(device);
        lumora_test::AnswerConsent();
        lumora_test::AnswerRateOffer();
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
        world.StepFrames(2);
        DataManager::SetCurrentLevel(position);
        SpawnLevelManager* spawner = nullptr;
        ASSERT_TRUE(world.RunUntil(
            [&spawner] {
                spawner = Object::FindObjectOfType<SpawnLevelManager>();
                return spawner && spawner->CurrentLevel;
            },
            15));
        world.RunFor(3.5);
        view = Object::FindObjectOfType<Vistrel>();
        ASSERT_NE(view, nullptr);
        picture = dynamic_cast<RectTransform*>(spawner->CurrentLevel->content.Get());
        ASSERT_NE(picture, nullptr);
        for (const auto& item : LevelManager::itemFinds)
            if (item && item->button) items.push_back(item.Get());
        ASSERT_GE(items.size(), 2u);
    }

    // The scale the gate of the coming frame reads: what the zoom left on the picture.
    float Scale() const { return picture->localScale().x; }

    // Every button against the rule at `scale`; counts the buttons that changed since the last
    // check and returns false (after reporting) on the first mismatch.
    bool ButtonsFollow(float scale, const char* when) {
        bool ok = true;
        for (size_t i = 0; i < items.size(); ++i) {
            const bool expected = scale >= items[i]->zoomValueAllowSeeItem / 3;
            const bool actual = items[i]->button->interactable;
            if (actual != expected) {
                ADD_FAILURE() << when << ": " << items[i]->gameObject()->GetName() << " (threshold "
                              << items[i]->zoomValueAllowSeeItem << ") at scale " << scale << " is "
                              << (actual ? "tappable" : "not tappable");
                ok = false;
            }
            if (i < last.size() && last[i] != actual) (actual ? switchedOn : switchedOff) += 1;
        }
        last.clear();
        for (ItemFind* item : items) last.push_back(item->button->interactable);
        return ok;
    }

    bool AllOff() const {
        for (ItemFind* item : items)
            if (item->button->interactable) return false;
        return true;
    }

    // A point of the picture clear of everything on it that takes a tap (its items), where a tap
    // is a wrong tap: the objects the picture is filled with let taps through to it.
    Vector2 BarePoint() const {
        auto covered = [this](Vector2 p) {
            for (int i = 0; i < picture->childCount(); ++i) {
                auto* child = dynamic_cast<RectTransform*>(picture->GetChild(i));
                if (!child || !child->gameObject()->activeInHierarchy()) continue;
                auto* graphic = child->gameObject()->GetComponent<Graphic>();
                if (graphic && !graphic->raycastTarget) continue;
                Vector2 low, high;
                ScreenCorners(*child, low, high);
                if (p.x > low.x - 30 && p.x < high.x + 30 && p.y > low.y - 30 && p.y < high.y + 30) return true;
            }
            return false;
        };
        for (float y = 500; y < 1700; y += 50)
            for (float x = 100; x < 1000; x += 50)
                if (!covered({x, y})) return {x, y};
        return {-1, -1};
    }

    // A world point of the game canvas as the screen sees it, through the canvas's event camera.
    static Vector2 ToScreen(const RectTransform& rect, Vector3 world) {
        auto* canvas = rect.GetComponentInParent<Canvas>();
        if (canvas) canvas = canvas->rootCanvas();
        Camera* camera = canvas ? canvas->eventCamera() : nullptr;
        return camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
    }
    static void ScreenCorners(const RectTransform& rect, Vector2& low, Vector2& high) {
        Vector3 corners[4];
        rect.GetWorldCorners(corners);
        low = ToScreen(rect, corners[0]);
        high = ToScreen(rect, corners[2]);
    }
    // Where a finger taps the item: its centre.
    static Vector2 OnScreen(const ItemFind& item) {
        Vector2 low, high;
        ScreenCorners(*dynamic_cast<const RectTransform*>(item.transform()), low, high);
        return (low + high) * 0.5f;
    }

    // Drags the picture (in steps of at most 700 px) until the item lies well inside the screen,
    // then lets the pan settle.
    bool BringOnScreen(const ItemFind& item) {
        const Vector2 centre{540, 960};
        for (int attempt = 0; attempt < 6; ++attempt) {
            const Vector2 at = OnScreen(item);
            if (at.x > 150 && at.x < 930 && at.y > 450 && at.y < 1500) return true;
            Vector2 move = centre - at;
            if (move.magnitude() > 700) move = move.normalized() * 700;
            const Vector2 from = BarePoint();
            if (from.x < 0) return false;
            input.Drag(from, from + move, 12);
            world.RunFor(1.5);
        }
        return false;
    }

    engine::testing::TestWorld world{1.0 / 30};
    engine::testing::TestInput input{world};
    Vistrel* view = nullptr;
    RectTransform* picture = nullptr;
    std::vector<ItemFind*> items;
    std::vector<bool> last;
    int switchedOn = 0;
    int switchedOff = 0;
};

struct ZoomInput {
    const char* name;
    DeviceType device;
    // Zooms from `from` to `to` over several frames, calling `check` with the picture's scale
    // before each frame once that frame has run.
    void (*zoom)(engine::testing::TestInput&, engine::testing::TestWorld&, Vector2 at, float from, float to,
                 const std::function<bool(float)>& check);
};

void PrintTo(const ZoomInput& c, std::ostream* os) { *os << c.name; }

class ShippedItemGatingByInput : public ShippedItemGating, public ::testing::WithParamInterface<ZoomInput> {};

// Two fingers spread (or close) in 24 steps; the pinch follows them without smoothing.
void PinchZoom(engine::testing::TestInput& input, engine::testing::TestWorld& world, Vector2 at, float from, float to,
               const std::function<bool(float)>& check) {
    const RectTransform* content = Object::FindObjectOfType<Vistrel>()->Content();
    auto frame = [&] {
        const float before = content->localScale().x;
        world.Step();
        return check(before);
    };
    const float start = 200, end = 200 * to / from;
    input.TouchDown(0, at - Vector2{start / 2, 0});
    input.TouchDown(1, at + Vector2{start / 2, 0});
    if (!frame()) return;
    for (int i = 1; i <= 24; ++i) {
        const float d = start + (end - start) * static_cast<float>(i) / 24;
        input.TouchMove(0, at - Vector2{d / 2, 0});
        input.TouchMove(1, at + Vector2{d / 2, 0});
        if (!frame()) return;
    }
    input.TouchUp(0);
    input.TouchUp(1);
    for (int i = 0; i < 6; ++i)
        if (!frame()) return;
}

// Wheel notches (half a zoom step each) one every few frames; the zoom eases after each.
void WheelZoom(engine::testing::TestInput& input, engine::testing::TestWorld& world, Vector2 at, float from, float to,
               const std::function<bool(float)>& check) {
    const RectTransform* content = Object::FindObjectOfType<Vistrel>()->Content();
    // One notch more than the distance asks for: each notch counts from the zoom reached so far.
    const int notches = static_cast<int>((to - from) / 0.5f + (to > from ? 1.5f : -1.5f));
    const float notch = notches > 0 ? 1.0f : -1.0f;
    for (int n = 0; n < (notches > 0 ? notches : -notches); ++n) {
        float before = content->localScale().x;
        input.WheelNotches(notch, at);
        if (!check(before)) return;
        for (int i = 0; i < 8; ++i) {
            before = content->localScale().x;
            world.Step();
            if (!check(before)) return;
        }
    }
    for (int i = 0; i < 30; ++i) {
        const float before = content->localScale().x;
        world.Step();
        if (!check(before)) return;
    }
}

TEST_P(ShippedItemGatingByInput, ItemsAreTappableExactlyWhileZoomedPastTheirThreshold) {
    ASSERT_NO_FATAL_FAILURE(Boot(3, GetParam().device));
    ASSERT_TRUE(view->enabled());
    ASSERT_FLOAT_EQ(Scale(), 1.0f);
    ASSERT_TRUE(ButtonsFollow(Scale(), "before zooming"));
    const Vector2 at = BarePoint();
    ASSERT_GE(at.x, 0);
    auto check = [this](const char* when) {
        return [this, when](float before) {
            // A stray press would lock the items and make the frame prove nothing.
            if (view->currentDelayClick > 0) {
                ADD_FAILURE() << when << ": the zoom started a wrong-tap lock";
                return false;
            }
            return ButtonsFollow(before, when);
        };
    };

    GetParam().zoom(input, world, at, 1, 3, check("zooming in"));
    EXPECT_FLOAT_EQ(view->CurrentZoom(), 3.0f);
    EXPECT_GT(switchedOn, 2) << "zooming in made too few items tappable to show the gate";
    EXPECT_EQ(switchedOff, 0);

    GetParam().zoom(input, world, at, 3, 1, check("zooming out"));
    EXPECT_FLOAT_EQ(view->CurrentZoom(), 1.0f);
    EXPECT_EQ(switchedOff, switchedOn) << "every item made tappable went off again";
}

INSTANTIATE_TEST_SUITE_P(Table, ShippedItemGatingByInput,
                         ::testing::Values(ZoomInput{"PinchOnAHandheld", DeviceType::Handheld, PinchZoom},
                                           ZoomInput{"WheelOnADesktop", DeviceType::Desktop, WheelZoom}),
                         lumora_test::PrintedName());

TEST_F(ShippedItemGating, AWrongTapSwitchesEveryItemOffUntilTheLockEnds) {
    ASSERT_NO_FATAL_FAILURE(Boot(3, DeviceType::Desktop));
    // Zoomed half way: some items tappable, some not.
    const Vector2 centre{540, 960};
    input.WheelNotches(1, centre);
    world.RunFor(1);
    ASSERT_TRUE(ButtonsFollow(Scale(), "zoomed in"));
    int tappable = 0;
    for (bool on : last) tappable += on ? 1 : 0;
    ASSERT_GT(tappable, 0);
    ASSERT_LT(tappable, static_cast<int>(items.size()));

    const Vector2 at = BarePoint();
    ASSERT_GE(at.x, 0);
    input.Tap(at);
    ASSERT_GT(view->currentDelayClick, 0.0f) << "the tap on the bare picture did not lock";
    EXPECT_TRUE(AllOff());
    // Nothing moves while the lock runs out: the only change the gate can see is the lock's end.
    const float scale = Scale();
    int lockedFrames = 0;
    while (view->currentDelayClick > 0 && lockedFrames < 60) {
        world.Step();
        ++lockedFrames;
        if (view->currentDelayClick > 0) {
            EXPECT_TRUE(AllOff()) << "frame " << lockedFrames << " of the lock";
        }
    }
    ASSERT_LE(view->currentDelayClick, 0.0f);
    EXPECT_FLOAT_EQ(Scale(), scale);
    EXPECT_TRUE(ButtonsFollow(scale, "the frame the lock ended"));
    world.StepFrames(3);
    EXPECT_TRUE(ButtonsFollow(scale, "after the lock"));
}

TEST_F(ShippedItemGating, OnTheFirstLevelTheZoomViewTakesTheButtonsBackFromTheTutorial) {
    ASSERT_NO_FATAL_FAILURE(Boot(1, DeviceType::Handheld));
    auto* tutorial = Object::FindObjectOfType<TutorialController>();
    ASSERT_NE(tutorial, nullptr);
    // The tutorial holds the buttons until the first find allows zooming.
    ASSERT_FALSE(view->enabled());
    ASSERT_TRUE(items[0]->button->interactable);
    for (size_t i = 1; i < items.size(); ++i) ASSERT_FALSE(items[i]->button->interactable);

    ASSERT_TRUE(BringOnScreen(*items[0]));
    input.Tap(OnScreen(*items[0]));
    ASSERT_TRUE(items[0]->wasFound);
    ASSERT_TRUE(world.RunUntil([this] { return view->enabled(); }, 5)) << "the first find did not allow zooming";
    world.Step();
    ASSERT_TRUE(ButtonsFollow(Scale(), "once zooming is allowed"));

    // The next find, made at the first zoom, has the tutorial switch on the button of the item
    // it teaches next, though that item needs more zoom; the zoom view, running now, switches
    // it off again on the following frame, while the zoom stands still.
    ItemFind* next = nullptr;
    for (ItemFind* item : items)
        if (!item->wasFound && item->button->interactable && item->gameObject()->activeInHierarchy()) next = item;
    ASSERT_NE(next, nullptr) << "no item is tappable at the first zoom";
    const int index = tutorial->currentIndex;
    ASSERT_LT(index + 1, static_cast<int>(tutorial->itemFinds.size()));
    ItemFind* taught = tutorial->itemFinds[static_cast<size_t>(index) + 1].Get();
    ASSERT_NE(taught, nullptr);
    ASSERT_NE(taught, next);
    const float scale = Scale();
    ASSERT_LT(scale, taught->zoomValueAllowSeeItem / 3) << "the next taught item is tappable at the first zoom";

    ASSERT_TRUE(BringOnScreen(*next));
    input.Tap(OnScreen(*next));
    ASSERT_TRUE(next->wasFound);
    ASSERT_TRUE(world.RunUntil([&] { return tutorial->currentIndex > index; }, 5)) << "the find did not land";
    EXPECT_TRUE(taught->button->interactable) << "the tutorial did not switch the taught item on";
    world.Step();
    EXPECT_FALSE(taught->button->interactable);
    EXPECT_TRUE(ButtonsFollow(scale, "the frame after the tutorial taught"));
    EXPECT_FLOAT_EQ(Scale(), scale);
}

}  // namespace
