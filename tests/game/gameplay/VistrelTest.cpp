/*
 * Steps a simulated world frame by frame and checks how touches, the wheel, buttons and viewport
 * changes turn into a target zoom, a current zoom, a pivot and the tappable state of items.
 * ZoomFixture builds the scene, and the fixtures derived from it add a table of cases or, in
 * WrongTapFixture, the effect factory and a tappable item. Tests set options such as defaultZoom
 * before the first world.Step(), because that step applies them to the picture. After that they
 * send input through TestInput, step again, and read the view, the content transform and the
 * buttons.
 */
#include "game/gameplay/Vistrel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/DeviceType.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/time/Time.h"
#include "game/gameplay/BlockRaycastIcon.h"
#include "game/gameplay/CreateManager.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/MultiTouchScrollRect.h"
#include "tests/support/UiFixture.h"
#include "tests/support/CaseName.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;

namespace {

// The middle of the 1080 x 1920 canvas, which is also where the picture's pivot lies before a test
// moves it. A pinch here zooms about the picture's centre.
constexpr Vector2 kCentre{540, 960};

// The game scene's arrangement on a 1080 x 1920 overlay canvas: a full-screen scroll view with
// the zoom view beside the pan view, its viewport, and a 2000 x 2000 picture as the content.
class ZoomFixture : public ::testing::Test {
protected:
    TestWorld world;
    // Built from world, so it has to be declared after it. The members below depend on order in
    // the same way: the canvas comes before the scroll object, and that before its viewport and
    // picture.
    TestInput input{world};
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    RectTransform* scrollObject = lumora_test::MakeRect(canvas->transform(), "ScrollView", {0, 0}, {1080, 1920});
    MultiTouchScrollRect* scroll = scrollObject->gameObject()->AddComponent<MultiTouchScrollRect>();
    Vistrel* view = scrollObject->gameObject()->AddComponent<Vistrel>();
    RectTransform* viewport = lumora_test::MakeRect(scrollObject, "View", {0, 0}, {1080, 1920});
    Image* picture = lumora_test::MakeImage(viewport, "Picture", {0, 0}, {2000, 2000});
    RectTransform* content = picture->rectTransform();

    ZoomFixture() {
        // Unrestricted movement without inertia leaves the picture where a gesture or a test puts
        // it. Elastic pull-back or leftover speed would shift it and spoil the position checks.
        scroll->movementType = ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        scroll->content = content;
        scroll->viewport = viewport;
    }

    // Sets target and current together, so no smoothing is left to run. The picture's scale
    // follows on the next step, so callers step the world before they look at it.
    void Zoom(float z) {
        view->SetTargetZoom(z);
        view->SetCurrentZoom(z);
    }
    // Picture points are measured from the picture's lower-left corner, so that they stay
    // the same when the pivot moves (the overlay's world is the screen).
    Vector2 ScreenOf(Vector2 picturePoint) const {
        // TransformPoint expects a point relative to the pivot. With pivot 0.5 and size 2000, the
        // corner (0, 0) becomes (-1000, -1000); with pivot 0.2 it becomes -400 on that axis, yet
        // it is still the same corner.
        Vector2 fromPivot = picturePoint - Vector2::Scale(content->pivot(), content->rect().size());
        Vector3 w = content->TransformPoint({fromPivot.x, fromPivot.y, 0});
        return {w.x, w.y};
    }
    // The inverse of ScreenOf: it adds the pivot offset back after the transform. Tests take a
    // picture point here before zooming and pass it to ScreenOf afterwards to see whether it has
    // moved on the screen.
    Vector2 PicturePointUnder(Vector2 screen) const {
        Vector3 local = content->InverseTransformPoint({screen.x, screen.y, 0});
        return Vector2{local.x, local.y} + Vector2::Scale(content->pivot(), content->rect().size());
    }
};

// The distances from and to are between the two fingers, in screen pixels; expected is the zoom at
// the end of the pinch, while both fingers are still down.
struct PinchCase {
    ZoomType type;
    float from;
    float to;
    float expected;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints.
void PrintTo(const PinchCase& c, std::ostream* os) { *os << (c.type == ZoomType::Clamped ? "clamped " : "elastic ") << c.from << " to " << c.to; }

class PinchLimits : public ZoomFixture, public ::testing::WithParamInterface<PinchCase> {};

// The zoom at the start is multiplied by the ratio of the finger distances, then limited. From
// 1.5, 200 to 300 gives 1.5 * 1.5 = 2.25; 200 to 400 gives 3, which is held at 2.5. Both zoom
// types must give the same result here.
TEST_P(PinchLimits, PinchScalesFromTheZoomAtItsStart) {
    const PinchCase c = GetParam();
    view->zoomType = c.type;
    view->defaultZoom = 1.5f;
    view->minMaxZoom = {1, 2.5f};
    world.Step();
    input.Pinch(kCentre, c.from, c.to, 10, false);
    EXPECT_FLOAT_EQ(view->TargetZoom(), c.expected);
    EXPECT_FLOAT_EQ(view->CurrentZoom(), c.expected);
    EXPECT_FLOAT_EQ(content->localScale().x, c.expected);
    // A pinch moves the current zoom directly with the fingers, so no smoothing time may remain
    // that would make the picture lag behind them.
    EXPECT_EQ(view->targetSmoothing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Vistrel, PinchLimits,
    ::testing::Values(PinchCase{ZoomType::Clamped, 200, 400, 2.5f}, PinchCase{ZoomType::Elastic, 200, 400, 2.5f},
                      PinchCase{ZoomType::Clamped, 200, 300, 2.25f}, PinchCase{ZoomType::Elastic, 200, 300, 2.25f},
                      // Fingers landing on one point: nothing to scale against.
                      PinchCase{ZoomType::Clamped, 0, 400, 1.5f}, PinchCase{ZoomType::Elastic, 0, 400, 1.5f}),
                         lumora_test::PrintedName());

// Checks that the zoom centre is fixed when a pinch begins and is not taken again until the next
// pinch.
TEST_F(ZoomFixture, PinchPivotIsTakenOnItsFirstFrameOnly) {
    world.Step();
    const Vector2 p{700, 1200};
    input.TouchDown(0, p - Vector2{100, 0});
    input.TouchDown(1, p + Vector2{100, 0});
    input.StepWorld();
    const Vector2 pivot = content->pivot();
    // The midpoint (700, 1200) is 160 right of and 240 above the picture's centre. At scale 1 that
    // is 160 / 2000 = 0.08 and 240 / 2000 = 0.12 of its size, so the pivot becomes (0.58, 0.62).
    EXPECT_NEAR(pivot.x, 0.5f + 160.0f / 2000, 1e-4f);
    EXPECT_NEAR(pivot.y, 0.5f + 240.0f / 2000, 1e-4f);

    // The midpoint wanders while the fingers spread: the picture pans, the zoom centre stays.
    for (int i = 1; i <= 10; ++i) {
        // After ten rounds the midpoint has moved by (150, -100) and the fingers are 400 apart
        // instead of 200, which doubles the zoom from 1 to 2.
        Vector2 mid = p + Vector2{15.0f * i, -10.0f * i};
        input.TouchMove(0, mid - Vector2{100.0f + 10 * i, 0});
        input.TouchMove(1, mid + Vector2{100.0f + 10 * i, 0});
        input.StepWorld();
        EXPECT_EQ(content->pivot(), pivot);
    }
    EXPECT_FLOAT_EQ(view->CurrentZoom(), 2.0f);

    // Lifted and pinched again: a new pinch, from the zoom reached, with a new pivot.
    input.TouchUp(0);
    input.TouchUp(1);
    input.StepWorld();
    input.StepWorld();
    input.Pinch(kCentre, 200, 300, 5, false);
    // The second pinch starts from 2.0, not from the default: 2.0 * 300 / 200 = 3.0.
    EXPECT_FLOAT_EQ(view->CurrentZoom(), 3.0f);
    EXPECT_NE(content->pivot(), pivot);
}

// The point is far from the centre on purpose. A zoom that ignored the fingers' position would
// still pass at kCentre, where the pivot already is.
TEST_F(ZoomFixture, PinchKeepsThePointUnderTheFingersInPlace) {
    world.Step();
    const Vector2 p{300, 1500};
    const Vector2 under = PicturePointUnder(p);
    input.Pinch(p, 200, 500, 10, false);
    ASSERT_FLOAT_EQ(view->CurrentZoom(), 2.5f);
    Vector2 now = ScreenOf(under);
    EXPECT_NEAR(now.x, p.x, 0.05f);
    EXPECT_NEAR(now.y, p.y, 0.05f);
}

class PinchScrolling : public ZoomFixture, public ::testing::WithParamInterface<bool> {};

// With the flag true both scroll axes stay on during the pinch; with false both are off while the
// fingers are down. Either way they must be on again once the fingers are lifted.
TEST_P(PinchScrolling, ScrollingFollowsRestrictZoomMovementDuringAPinchOnly) {
    view->restrictZoomMovement = GetParam();
    world.Step();
    input.Pinch(kCentre, 200, 300, 3, false);
    EXPECT_EQ(scroll->horizontal, GetParam());
    EXPECT_EQ(scroll->vertical, GetParam());
    input.TouchUp(0);
    input.TouchUp(1);
    // The fingers are lifted first, then two frames pass before the axes are read, so the view has
    // had time to notice that the pinch has ended.
    input.StepWorld();
    input.StepWorld();
    EXPECT_TRUE(scroll->horizontal);
    EXPECT_TRUE(scroll->vertical);
}

INSTANTIATE_TEST_SUITE_P(Vistrel, PinchScrolling, ::testing::Bool());

// One notch is worth 0.5 of zoom and a negative count zooms out. The table also covers the limits
// 1 and 3: 2.8 plus one notch would be 3.3 and stops at 3.
struct WheelCase {
    float start;
    float notches;
    float expected;
};

void PrintTo(const WheelCase& c, std::ostream* os) { *os << "at " << c.start << " notches " << c.notches; }

class WheelStep : public ZoomFixture, public ::testing::WithParamInterface<WheelCase> {};

// The wheel sets only the target; the current zoom then closes the gap over several frames. The
// test looks at the first frame and at the resting state.
TEST_P(WheelStep, WheelNotchAddsTheIncrementAndSmoothsTowardsIt) {
    const WheelCase c = GetParam();
    // The wheel zooms only on a desktop device, so without this call the notches would have no
    // effect.
    input.SetDeviceType(DeviceType::Desktop);
    // The scroll view's own wheel scrolling would shift the picture too; only the zoom is tested.
    scroll->scrollSensitivity = 0;
    view->defaultZoom = c.start;
    world.Step();
    const Vector2 at{800, 700};
    const Vector2 under = PicturePointUnder(at);
    input.WheelNotches(c.notches, at);
    EXPECT_FLOAT_EQ(view->TargetZoom(), c.expected);
    EXPECT_FLOAT_EQ(view->targetSmoothing, 0.1f);
    // The share of the gap closed in one frame: frame time over smoothing time. At 1/60 s and 0.1
    // s it is 1/6, so going from 1 to 1.5 the first frame reaches about 1.083.
    const float step = static_cast<float>(world.step()) / 0.1f;
    EXPECT_NEAR(view->CurrentZoom(), c.start + (c.expected - c.start) * step, 1e-5f);

    world.RunFor(2.0);
    // Compared exactly, not within a tolerance: closing a share of the gap each frame would by
    // itself only come near the target, so the final snap must have happened.
    EXPECT_EQ(view->CurrentZoom(), c.expected);
    // The point under the pointer must still be there after the smoothed zoom, which shows that
    // the pivot was placed at the pointer and not at the centre.
    Vector2 now = ScreenOf(under);
    EXPECT_NEAR(now.x, at.x, 0.05f);
    EXPECT_NEAR(now.y, at.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Vistrel, WheelStep,
                         ::testing::Values(WheelCase{1, 1, 1.5f}, WheelCase{2.8f, 1, 3}, WheelCase{1, -1, 1},
                                           WheelCase{2, -2, 1}, WheelCase{1.5f, 3, 3}),
                         lumora_test::PrintedName());

// The device type is left as the fixture sets it up; the target zoom must then stay at 1.
TEST_F(ZoomFixture, WheelDoesNothingOnAHandheldDevice) {
    world.Step();
    input.WheelNotches(1, kCentre);
    EXPECT_FLOAT_EQ(view->TargetZoom(), 1);
}

// The zoom before a single smoothing frame, the zoom it heads for, and the zoom after that frame.
struct SnapCase {
    float current;
    float target;
    float expected;
};

void PrintTo(const SnapCase& c, std::ostream* os) { *os << "at " << c.current << " towards " << c.target; }

class SmoothingSnap : public ZoomFixture, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SmoothingSnap, CurrentZoomSnapsOnceItRoundsToTheTarget) {
    const SnapCase c = GetParam();
    world.Step();
    // Current and target are set separately here, unlike in Zoom(), to leave a gap for the
    // smoothing to work on.
    view->SetCurrentZoom(c.current);
    view->SetTargetZoom(c.target);
    view->targetSmoothing = 0.1f;
    world.Step();
    EXPECT_FLOAT_EQ(view->CurrentZoom(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Vistrel, SmoothingSnap,
                         ::testing::Values(SnapCase{1.99996f, 2.0f, 2.0f},
                                           SnapCase{1.999f, 2.0f, 1.999f + 0.001f / 6},
                                           SnapCase{2.5f, 2.4f, 2.5f - 0.1f / 6}),
                         lumora_test::PrintedName());

// 2.4 has no exact float form, so a snap that computes a rounded value of its own could end on a
// neighbouring float. The result has to equal the very same 2.4f.
TEST_F(ZoomFixture, SmoothingReachesATargetThatAFloatCannotHoldExactly) {
    world.Step();
    view->SetZoom(2.4f, 0.1f);
    world.RunFor(3.0);
    EXPECT_EQ(view->CurrentZoom(), 2.4f);
}

struct DoubleTapCase {
    float zoom;
    int framesBetween;  // frames between the two taps; a tap takes two frames
    float expected;
    int tapsLeft;  // a second click after the window closed opens a new one
};

void PrintTo(const DoubleTapCase& c, std::ostream* os) { *os << "zoom " << c.zoom << " taps " << c.framesBetween << " frames apart"; }

class DoubleTap : public ZoomFixture, public ::testing::WithParamInterface<DoubleTapCase> {};

// The second click has to come before the window closes. Ten frames plus the tap's own two make 12
// / 60 = 0.2 s, which counts; 16 plus two make 0.3 s, which does not. From 2.0 the doubled 4.0 is
// capped at 3, and at the minimum of 1.0 the taps are used up but the zoom stays.
TEST_P(DoubleTap, TwoClicksInsideTheWindowDoubleTheZoom) {
    const DoubleTapCase c = GetParam();
    view->defaultZoom = c.zoom;
    world.Step();
    const Vector2 at{600, 900};
    input.Tap(at);
    world.StepFrames(c.framesBetween);
    input.Tap(at);
    EXPECT_FLOAT_EQ(view->TargetZoom(), c.expected);
    // Zero means the pair was used up; one means that the late click has started a new pair.
    EXPECT_EQ(view->taps, c.tapsLeft);
    world.RunFor(2.0);
    EXPECT_FLOAT_EQ(view->CurrentZoom(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Vistrel, DoubleTap,
                         ::testing::Values(DoubleTapCase{1.2f, 10, 2.4f, 0},   // 0.2 s apart
                                           DoubleTapCase{1.2f, 16, 1.2f, 1},   // 0.3 s apart
                                           DoubleTapCase{2.0f, 10, 3.0f, 0},   // capped at the maximum
                                           DoubleTapCase{1.0f, 10, 1.0f, 0}),
                         lumora_test::PrintedName());  // at the minimum

// The pivot of a double tap comes from how far the picture reaches past each side of the viewport,
// not from where the tap landed.
TEST_F(ZoomFixture, DoubleTapPivotKeepsTheMarginsProportions) {
    view->defaultZoom = 1.2f;
    world.Step();
    content->SetAnchoredPosition({200, -100});
    world.Step();
    const Vector4 m = view->ZoomMargin();
    // At zoom 1.2 the picture is 2400 wide and reaches 1320 past the viewport in total, 660 on
    // each side when centred. Moved 200 to the right it leaves 460 on the left (x) and 860 on the
    // right (y). Vertically 480 is shared out as 340 below (z) and 140 above (w) after moving 100
    // down.
    EXPECT_NEAR(m.x, 460, 0.01f);
    EXPECT_NEAR(m.y, 860, 0.01f);
    EXPECT_NEAR(m.z, 340, 0.01f);
    EXPECT_NEAR(m.w, 140, 0.01f);
    input.Tap(kCentre);
    input.Tap(kCentre);
    // The pivot is the left margin over the horizontal sum, 460 / 1320 = 0.348, and the lower
    // margin over the vertical sum, 340 / 480 = 0.708. Scaling about it makes opposite margins
    // grow in the same proportion.
    EXPECT_NEAR(content->pivot().x, 460.0f / 1320, 1e-5f);
    EXPECT_NEAR(content->pivot().y, 340.0f / 480, 1e-5f);
    EXPECT_FLOAT_EQ(view->targetSmoothing, 0.1f);
    EXPECT_FLOAT_EQ(view->TargetZoom(), 2.4f);
}

// With no margin on either axis the proportion would be 0 / 0, so the pivot, the position and the
// zoom must stay as they are. The pair of taps is still used up.
TEST_F(ZoomFixture, DoubleTapWithoutMarginsChangesNothing) {
    // 864 x 1536 at zoom 1.25 fills the viewport exactly.
    content->SetSizeDelta({864, 1536});
    view->defaultZoom = 1.25f;
    world.Step();
    input.Tap(kCentre);
    input.Tap(kCentre);
    EXPECT_FLOAT_EQ(view->TargetZoom(), 1.25f);
    EXPECT_EQ(content->pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(content->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(view->taps, 0);
}

// A tagged object in the way starts the double-tap time but does not add to the count, so two
// clicks on it never make a double tap.
TEST_F(ZoomFixture, ClickOnABlockRaycastObjectOpensTheWindowWithoutCounting) {
    Image* decoration = lumora_test::MakeImage(content, "Lamp", {0, 0}, {300, 300});
    decoration->gameObject()->SetTag("BlockRaycast");
    view->defaultZoom = 1.2f;
    world.Step();
    input.Tap(kCentre);
    EXPECT_EQ(view->taps, 0);
    EXPECT_GT(view->doubleTapTime, 0);
    input.Tap(kCentre);
    EXPECT_EQ(view->taps, 0);
    EXPECT_FLOAT_EQ(view->TargetZoom(), 1.2f);

    // Outside the decoration a click counts again.
    world.RunFor(0.5);
    // The wait has closed the earlier window. At zoom 1.2 the lamp reaches 180 pixels from the
    // centre, so 400 to the right hits the bare picture.
    input.Tap(kCentre + Vector2{400, 0});
    EXPECT_EQ(view->taps, 1);
}

struct ThresholdCase {
    float zoom;
    bool tappable;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << "zoom " << c.zoom; }

class ItemThreshold : public ZoomFixture, public ::testing::WithParamInterface<ThresholdCase> {};

// An item with threshold 6 can be tapped from zoom 6 / 3 = 2 on. The limit itself counts: 2.0 is
// enough and 1.99 is not.
TEST_P(ItemThreshold, ItemBecomesTappableAtAThirdOfItsThreshold) {
    RectTransform* itemRect = lumora_test::MakeRect(content, "Cup", {300, 300}, {60, 60});
    auto* button = itemRect->gameObject()->AddComponent<Button>();
    itemRect->gameObject()->AddComponent<ItemFind>()->zoomValueAllowSeeItem = 6;
    world.Step();
    Zoom(GetParam().zoom);
    world.StepFrames(2);
    EXPECT_EQ(button->interactable, GetParam().tappable);
}

INSTANTIATE_TEST_SUITE_P(Vistrel, ItemThreshold,
                         ::testing::Values(ThresholdCase{2.0f, true}, ThresholdCase{1.99f, false},
                                           ThresholdCase{1.0f, false}, ThresholdCase{3.0f, true}),
                         lumora_test::PrintedName());

// A threshold of 3 needs only zoom 1, so at the default zoom nothing but the lock can switch the
// button off.
TEST_F(ZoomFixture, LockKeepsItemsOffUntilItsLastFrame) {
    RectTransform* itemRect = lumora_test::MakeRect(content, "Cup", {300, 300}, {60, 60});
    auto* button = itemRect->gameObject()->AddComponent<Button>();
    itemRect->gameObject()->AddComponent<ItemFind>()->zoomValueAllowSeeItem = 3;
    world.Step();
    world.Step();
    ASSERT_TRUE(button->interactable);
    // Starts the lock by hand, without a wrong tap, so the test depends on neither input nor the
    // icon.
    view->currentDelayClick = view->delayClick;
    world.Step();
    EXPECT_FALSE(button->interactable);
    // Stepping frame by frame: the buttons come back on the very frame the lock runs out.
    ASSERT_TRUE(world.RunUntil([&] { return view->currentDelayClick <= 0 || button->interactable; }));
    // The wait ends as soon as either condition holds. Checking both afterwards proves that they
    // came true in the same frame, neither one early.
    EXPECT_LE(view->currentDelayClick, 0);
    EXPECT_TRUE(button->interactable);
}

// A destroyed item keeps its place in the static list as an empty handle. Code that walks
// LevelManager::itemFinds therefore has to test each entry before using it.
TEST_F(ZoomFixture, DestroyedItemsAreSkipped) {
    RectTransform* itemRect = lumora_test::MakeRect(content, "Cup", {300, 300}, {60, 60});
    itemRect->gameObject()->AddComponent<Button>();
    itemRect->gameObject()->AddComponent<ItemFind>();
    world.Step();
    Object::DestroyImmediate(itemRect->gameObject());
    // The frames after the destruction are the real test: the view must get through them with the
    // dead entry still in the list.
    world.StepFrames(2);
    EXPECT_EQ(LevelManager::itemFinds.size(), 1u);
    EXPECT_FALSE(LevelManager::itemFinds[0]);
}

// An item under the picture with its button; `threshold` is its zoomValueAllowSeeItem.
Button* AddItem(RectTransform* parent, const char* name, float threshold) {
    RectTransform* rect = lumora_test::MakeRect(parent, name, {300, 300}, {60, 60});
    auto* button = rect->gameObject()->AddComponent<Button>();
    rect->gameObject()->AddComponent<ItemFind>()->zoomValueAllowSeeItem = threshold;
    return button;
}

// Items can be added long after the view has started. At zoom 2 the threshold 6 (needs 2) is met
// and 9 (needs 3) is not, and one frame must be enough to settle both.
TEST_F(ZoomFixture, ItemsThatWakeWhileTheViewRunsAreGatedFromTheirFirstFrame) {
    Button* early = AddItem(content, "Cup", 6);
    world.Step();
    Zoom(2);
    world.StepFrames(3);
    ASSERT_TRUE(early->interactable);
    // A button starts tappable; the gate has to reach the new ones to switch the far one off.
    Button* near = AddItem(content, "Plate", 6);
    Button* far = AddItem(content, "Spoon", 9);
    world.Step();
    EXPECT_TRUE(near->interactable);
    EXPECT_FALSE(far->interactable);
    EXPECT_TRUE(early->interactable);
}

// The threshold 3 needs a scale of 1. Under the shelf the scale is 0.5, so the button goes off
// although the view's zoom has not changed; with the shelf back at 1 it comes on. A parent
// remembered from the item's first frame would miss this.
TEST_F(ZoomFixture, AnItemMovedToAnotherParentFollowsThatParentsScale) {
    Button* button = AddItem(content, "Cup", 3);
    RectTransform* shrunk = lumora_test::MakeRect(content, "Shelf", {0, 0}, {400, 400});
    shrunk->SetLocalScale({0.5f, 0.5f, 1});
    world.StepFrames(2);
    ASSERT_TRUE(button->interactable);
    button->transform()->SetParent(shrunk);
    world.Step();
    EXPECT_FALSE(button->interactable);
    shrunk->SetLocalScale({1, 1, 1});
    world.Step();
    EXPECT_TRUE(button->interactable);
}

TEST_F(ZoomFixture, ADestroyedButtonLeavesTheOtherItemsGated) {
    Button* gone = AddItem(content, "Cup", 6);
    Button* kept = AddItem(content, "Plate", 6);
    world.StepFrames(2);
    ASSERT_FALSE(kept->interactable);
    // Only the Button component is destroyed here; the object and its ItemFind stay. The view
    // meets a live item without a button and must still go on to the next one.
    Object::DestroyImmediate(gone);
    // Goes up to 2 and back to 1, crossing the limit in both directions, so a gate that stopped
    // working in its last state would be noticed.
    Zoom(2);
    world.StepFrames(2);
    EXPECT_TRUE(kept->interactable);
    Zoom(1);
    world.Step();
    world.Step();
    EXPECT_FALSE(kept->interactable);
}

// An input value and the result for the range 1 to 3 with overshoot size 2 and factor 0.1.
struct ElasticCase {
    float value;
    float expected;
};

void PrintTo(const ElasticCase& c, std::ostream* os) { *os << "value " << c.value; }

class ElasticClampTable : public ::testing::TestWithParam<ElasticCase> {};

// Inside the range the value is unchanged. Outside, the limit is moved by 2 * sin(0.1 * distance):
// 4 gives 3 + 2 * sin(0.1), about 3.2. The angle stops at a quarter turn, so 15.8 beyond the range
// (1.58 rad) and 100 both give 5, and -20 gives -1. Without that stop the sine would swing back.
TEST_P(ElasticClampTable, BendsIntoTheRangeWithASineOvershoot) {
    EXPECT_NEAR(Vistrel::ElasticClamp(GetParam().value, 1, 3, 2, 0.1f), GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Vistrel, ElasticClampTable,
                         ::testing::Values(ElasticCase{2, 2}, ElasticCase{3, 3}, ElasticCase{1, 1},
                                           ElasticCase{4, 3 + std::sin(0.1f) * 2},
                                           ElasticCase{3 + 15.0f, 3 + std::sin(1.5f) * 2},
                                           ElasticCase{3 + 15.8f, 5}, ElasticCase{100, 5},
                                           ElasticCase{0, 1 + std::sin(-0.1f) * 2}, ElasticCase{-20, -1}),
                         lumora_test::PrintedName());

// Changing the pivot alone would shift a scaled picture, so SetPivot has to move its position to
// make up for it. Checking two opposite corners catches a shift as well as a change of size.
TEST_F(ZoomFixture, SetPivotLeavesThePictureInPlace) {
    world.Step();
    Zoom(2);
    world.Step();
    const Vector2 corner = ScreenOf({0, 0});
    const Vector2 far = ScreenOf({2000, 2000});
    view->SetPivot({0.2f, 0.9f});
    EXPECT_EQ(content->pivot(), (Vector2{0.2f, 0.9f}));
    EXPECT_NEAR(ScreenOf({0, 0}).x, corner.x, 0.01f);
    EXPECT_NEAR(ScreenOf({0, 0}).y, corner.y, 0.01f);
    EXPECT_NEAR(ScreenOf({2000, 2000}).x, far.x, 0.01f);
    EXPECT_NEAR(ScreenOf({2000, 2000}).y, far.y, 0.01f);
}

// Each button zooms about a point given as a fraction of the screen: (0.25, 0.75) of 1080 x 1920
// is (270, 1440).
TEST_F(ZoomFixture, ZoomButtonsStepAroundTheirScreenPoint) {
    auto* in = lumora_test::MakeImage(canvas->transform(), "ZoomIn", {400, -800}, {100, 100})
                   ->gameObject()->AddComponent<Button>();
    auto* out = lumora_test::MakeImage(canvas->transform(), "ZoomOut", {-400, -800}, {100, 100})
                    ->gameObject()->AddComponent<Button>();
    // The buttons are assigned before the first step, so the view finds them when it starts.
    view->zoomInButton = in;
    view->zoomOutButton = out;
    view->zoomInPosition = {0.25f, 0.75f};
    world.Step();
    const Vector2 at{270, 1440};
    const Vector2 under = PicturePointUnder(at);
    in->Press();
    EXPECT_FLOAT_EQ(view->TargetZoom(), 1.5f);
    EXPECT_FLOAT_EQ(view->targetSmoothing, 0.1f);
    world.RunFor(1.0);
    Vector2 now = ScreenOf(under);
    EXPECT_NEAR(now.x, at.x, 0.05f);
    EXPECT_NEAR(now.y, at.y, 0.05f);
    out->Press();
    out->Press();
    // The first press goes from 1.5 to 1.0; the second would give 0.5 and is held at the minimum.
    EXPECT_FLOAT_EQ(view->TargetZoom(), 1.0f);
}

TEST_F(ZoomFixture, SliderAndMinimapFollowTheZoom) {
    auto* slider = lumora_test::MakeRect(canvas->transform(), "Slider", {0, 800}, {400, 40})
                       ->gameObject()->AddComponent<Slider>();
    RectTransform* minimap = lumora_test::MakeRect(canvas->transform(), "Minimap", {400, 800}, {200, 200});
    RectTransform* frame = lumora_test::MakeRect(minimap, "Frame", {0, 0}, {0, 0});
    // With the anchors stretched to the minimap's corners, offsetMin and offsetMax are the frame's
    // insets from its lower-left and upper-right corners.
    frame->SetAnchorMin({0, 0});
    frame->SetAnchorMax({1, 1});
    view->zoomSlider = slider;
    view->zoomView = minimap->gameObject();
    world.Step();
    EXPECT_EQ(view->zoomViewViewport.Get(), frame);
    Zoom(2);
    world.Step();
    // The slider shows the place within the range: (2 - 1) / (3 - 1) = 0.5.
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The minimap is 200 wide and the zoomed picture 4000, so one screen pixel is 0.05 on the
    // minimap. The margins (4000 - 1080) / 2 = 1460 and (4000 - 1920) / 2 = 1040 become insets of
    // 73 and 52.
    EXPECT_FLOAT_EQ(view->zoomViewScale, 200.0f / 4000);
    EXPECT_NEAR(frame->offsetMin().x, 0.05f * 1460, 1e-3f);
    EXPECT_NEAR(frame->offsetMin().y, 0.05f * 1040, 1e-3f);
    EXPECT_NEAR(frame->offsetMax().x, -0.05f * 1460, 1e-3f);
    EXPECT_NEAR(frame->offsetMax().y, -0.05f * 1040, 1e-3f);
}

class MissingCamera : public ZoomFixture, public ::testing::WithParamInterface<bool> {};

// Runs with and without a minimap, since both set-ups must end in the same refusal. The default
// zoom of 2 makes it visible: a scale still at 1 shows that the set-up stopped before touching the
// picture.
TEST_P(MissingCamera, CameraCanvasWithoutCameraIsInvalid) {
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    if (GetParam()) {
        RectTransform* minimap = lumora_test::MakeRect(canvas->transform(), "Minimap", {400, 800}, {200, 300});
        lumora_test::MakeRect(minimap, "Frame", {0, 0}, {50, 50});
        view->zoomView = minimap->gameObject();
    }
    view->defaultZoom = 2;
    world.StepFrames(3);
    EXPECT_TRUE(world.log().Contains(
        LogLevel::Error,
        "<b>[Vistrel]</b> The world camera must be assigned if the render mode has been set to "
        "\"Screen Space - Camera\"."));
    EXPECT_TRUE(world.log().Contains(LogLevel::Exception, "Invalid configuration."));
    EXPECT_EQ(content->localScale().x, 1);
    EXPECT_EQ(content->anchorMin(), (Vector2{0.5f, 0.5f}));
}

INSTANTIATE_TEST_SUITE_P(Vistrel, MissingCamera, ::testing::Bool());

// The canvas has to be placed at the distance where the camera's vertical field of view spans
// exactly its height.
TEST_F(ZoomFixture, CameraCanvasGetsThePlaneThatFitsItsHeight) {
    auto* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = false;
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    world.Step();
    const float height = canvas->rectTransform()->rect().height;
    // Half the height over the tangent of half the angle, with degrees turned into radians. A
    // height of 1920 and an angle of 60 degrees, for example, give 960 / 0.577, about 1662.8.
    const float plane = height * 0.5f / std::tan(camera->fieldOfView * 0.5f * 0.017453292f);
    EXPECT_FLOAT_EQ(canvas->planeDistance, plane);
    // Rounded up, so that the far clip plane does not fall in front of the canvas.
    EXPECT_EQ(camera->farClipPlane, std::ceil(plane));
    EXPECT_FALSE(world.log().Contains(LogLevel::Exception, "Invalid configuration."));
}

// Without content the view has to wait quietly and do its set-up later, in the first frame that
// finds a picture; a set-up tried only at start would leave the scale at 1.
TEST_F(ZoomFixture, ViewStartedBeforeItsContentSetsUpOnceContentArrives) {
    scroll->content = nullptr;
    view->defaultZoom = 1.5f;
    world.StepFrames(2);
    EXPECT_EQ(content->localScale().x, 1);
    scroll->content = content;
    world.Step();
    EXPECT_FLOAT_EQ(content->localScale().x, 1.5f);
    EXPECT_EQ(view->originalSize, (Vector2{2000, 2000}));
}

// A landscape view, 3000 x 1000, is wider than the 2000-pixel picture at zoom 1: the zoom rests
// at 1.5 however far the fingers or the wheel zoom out, and goes down to 1 again once the view is
// portrait.
TEST_F(ZoomFixture, TheZoomNeverLeavesAGapBesideThePicture) {
    viewport->SetSizeDelta({3000, 1000});
    world.Step();
    EXPECT_FLOAT_EQ(view->CoverZoom(), 1.5f);
    EXPECT_FLOAT_EQ(view->CurrentZoom(), 1.5f);
    EXPECT_FLOAT_EQ(content->localScale().x, 1.5f);
    // Alone, the pinch would give 1.5 * 100 / 400 = 0.375, and three notches down from 1.5 would
    // give 0. The covering zoom holds both at 1.5.
    input.Pinch(kCentre, 400, 100, 10);
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(view->CurrentZoom(), 1.5f);
    input.SetDeviceType(DeviceType::Desktop);
    input.WheelNotches(-3, kCentre);
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(view->CurrentZoom(), 1.5f);
    EXPECT_FLOAT_EQ(content->localScale().x * content->rect().width, 3000);

    viewport->SetSizeDelta({1080, 1920});
    input.WheelNotches(-3, kCentre);
    world.RunFor(1.0);
    // In portrait, covering needs only 1920 / 2000 = 0.96, so the ordinary minimum of 1 is the
    // limit again.
    EXPECT_FLOAT_EQ(view->CurrentZoom(), 1);
}

// Handed over while the view may not run yet (the first level's tutorial), the picture is made
// to cover the view at once, and that scale is the view's zoom 1 once it runs.
TEST_F(ZoomFixture, APictureHandedOverBeforeTheViewRunsCoversItAlready) {
    view->SetEnabled(false);
    viewport->SetSizeDelta({1000, 3000});
    world.Step();
    // Works while the view is disabled: 3000 / 2000 = 1.5 is written to the scale at once, with no
    // frame in between.
    view->CoverViewport();
    EXPECT_FLOAT_EQ(content->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(content->localScale().y, 1.5f);
    view->SetEnabled(true);
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(view->CurrentZoom(), 1);
    EXPECT_FLOAT_EQ(content->localScale().x, 1.5f);
    // The 1.5 has become the base scale, so it must not be applied a second time: zoom 1 already
    // covers the view and the picture's scale stays 1.5.
    EXPECT_FLOAT_EQ(view->CoverZoom(), 1);
}

// The zoom view with the effect factory and one item on the picture, zoomed so the item can
// be tapped: a tap anywhere else on the picture is a wrong tap.
class WrongTapFixture : public ZoomFixture {
protected:
    Canvas* effects = lumora_test::MakeCanvas("Effects", "Default", 5);
    CreateManager* factory = GameObject::Create("CreateManager")->AddComponent<CreateManager>();
    Image* iconTemplate = lumora_test::MakeImage(GameObject::Create("Templates")->transform(), "Countdown", {0, 0}, {80, 80});
    RectTransform* itemRect = lumora_test::MakeRect(content, "Cup", {300, 300}, {80, 80});
    Button* itemButton = nullptr;

    // Connects the factory and its icon template before the world first steps. The two steps then
    // let the components start and the item become tappable; its threshold 3 needs only zoom 1.
    WrongTapFixture() {
        factory->canvas = effects;
        iconTemplate->raycastTarget = false;
        auto* icon = iconTemplate->gameObject()->AddComponent<BlockRaycastIcon>();
        icon->circle = iconTemplate;
        factory->blockRaycastIcon = icon;
        lumora_test::MakeImage(itemRect, "Art", {0, 0}, {80, 80});
        itemButton = itemRect->gameObject()->AddComponent<Button>();
        itemRect->gameObject()->AddComponent<ItemFind>()->zoomValueAllowSeeItem = 3;
        world.Step();
        world.Step();
    }
    std::vector<BlockRaycastIcon*> Icons() const { return effects->gameObject()->GetComponentsInChildren<BlockRaycastIcon>(); }
    Vector2 ItemOnScreen() const {
        Vector3 w = itemRect->position();
        return {w.x, w.y};
    }
};

TEST_F(WrongTapFixture, AWrongTapLocksEveryItemWhileItsIconEmpties) {
    ASSERT_TRUE(itemButton->interactable);
    const Vector2 tap{200, 400};
    input.Tap(tap);
    // The lock lasts 0.75 s. The bound of 0.7 leaves room for the few frames that the tap itself
    // takes.
    EXPECT_GT(view->currentDelayClick, 0.7f);
    ASSERT_EQ(Icons().size(), 1u);
    BlockRaycastIcon* icon = Icons().front();
    EXPECT_NEAR(icon->transform()->position().x, tap.x, 1e-3f);
    EXPECT_NEAR(icon->transform()->position().y, tap.y, 1e-3f);
    EXPECT_EQ(icon->transform()->localPosition().z, 0);
    world.Step();
    EXPECT_FALSE(itemButton->interactable);

    world.RunFor(0.35);
    const float fill = icon->circle->fillAmount();
    // The icon's fill is the remaining share of its time. After about 0.37 s of 0.75 it is roughly
    // half, which is why the range 0.3 to 0.6 is checked as well.
    EXPECT_NEAR(fill, icon->timeDelay / 0.75f, 1e-5f);
    EXPECT_GT(fill, 0.3f);
    EXPECT_LT(fill, 0.6f);
    EXPECT_FALSE(itemButton->interactable);

    // The icon and the lock count the same frames: both end together.
    ASSERT_TRUE(world.RunUntil([&] { return itemButton->interactable; }, 2));
    // The icon gets one more frame to disappear after the buttons have come back.
    world.Step();
    EXPECT_TRUE(Icons().empty());
}

// A tap during the lock must neither start the time again nor add a second icon. A restart would
// put the remaining time back near 0.75, above the value noted before the tap.
TEST_F(WrongTapFixture, ASecondWrongTapDuringTheLockChangesNothing) {
    input.Tap({200, 400});
    world.RunFor(0.3);
    const float left = view->currentDelayClick;
    input.Tap({700, 500});
    EXPECT_LT(view->currentDelayClick, left);
    EXPECT_EQ(Icons().size(), 1u);
}

TEST_F(WrongTapFixture, TheLockStandsStillWhileTheTimeScaleIsZero) {
    input.Tap({200, 400});
    Time::SetTimeScale(0);
    // Two seconds is far longer than the lock, so a countdown running on unscaled time would have
    // ended here.
    world.RunFor(2);
    EXPECT_FALSE(itemButton->interactable);
    EXPECT_EQ(Icons().size(), 1u);
    Time::SetTimeScale(1);
    ASSERT_TRUE(world.RunUntil([&] { return itemButton->interactable; }, 2));
}

TEST_F(WrongTapFixture, TapsOnAnItemOrABlockRaycastObjectDoNotLock) {
    // Not tappable at this zoom: the item's button still takes the press.
    itemRect->gameObject()->GetComponent<ItemFind>()->zoomValueAllowSeeItem = 9;
    world.Step();
    ASSERT_FALSE(itemButton->interactable);
    // The button takes the press even while it is not interactable, so a tap on an item that is
    // still too small is not punished as a wrong tap.
    input.Tap(ItemOnScreen());
    EXPECT_LE(view->currentDelayClick, 0);

    Image* cloud = lumora_test::MakeImage(content, "Cloud", {-400, -400}, {200, 200});
    cloud->gameObject()->SetTag("BlockRaycast");
    const Vector3 at = cloud->transform()->position();
    input.Tap({at.x, at.y});
    EXPECT_LE(view->currentDelayClick, 0);
    EXPECT_TRUE(Icons().empty());
}

TEST_F(WrongTapFixture, ADragDoesNotLockButATapAfterItsReleaseDoes) {
    input.Drag({300, 600}, {600, 600}, 10);
    EXPECT_LE(view->currentDelayClick, 0);
    EXPECT_TRUE(Icons().empty());
    world.RunFor(0.12);
    input.Tap({300, 600});
    EXPECT_GT(view->currentDelayClick, 0);
    EXPECT_EQ(Icons().size(), 1u);
}

}  // namespace
