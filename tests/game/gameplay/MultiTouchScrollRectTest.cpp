/*
 * Checks which touches and mouse buttons may pan a picture, and by how much. Simulated input is
 * moved in small steps with one world frame each, and the content's position is read afterwards.
 * The first step of a gesture only starts the drag, so the expected distance is always the full
 * path less one step. The number of fingers is fixed when a gesture begins and returns to zero
 * once all are lifted.
 */
#include "game/gameplay/MultiTouchScrollRect.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/DeviceType.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;

namespace {

// The middle of the 1080 x 1920 view.
constexpr Vector2 kCentre{540, 960};

// A full-screen pan view over a 3000 x 3000 picture; unrestricted and without inertia, so the
// content sits exactly where the drags put it.
class PanFixture : public ::testing::Test {
protected:
    TestWorld world;
    // These members depend on one another in order: input needs the world, the view needs the
    // canvas, and the pan component and picture need the view.
    TestInput input{world};
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    RectTransform* viewport = lumora_test::MakeRect(canvas->transform(), "View", {0, 0}, {1080, 1920});
    MultiTouchScrollRect* pan = viewport->gameObject()->AddComponent<MultiTouchScrollRect>();
    RectTransform* content = lumora_test::MakeImage(viewport, "Picture", {0, 0}, {3000, 3000})->rectTransform();

    PanFixture() {
        pan->content = content;
        pan->viewport = viewport;
        pan->movementType = ScrollRect::MovementType::Unrestricted;
        pan->inertia = false;
    }
    // Each position is computed from the start rather than added to the last one, so no rounding
    // builds up. A path of 200 in 10 steps moves 20 per frame.
    void Move(int finger, Vector2 from, Vector2 by, int steps) {
        for (int i = 1; i <= steps; ++i) {
            input.TouchMove(finger, from + by * (static_cast<float>(i) / steps));
            input.StepWorld();
        }
    }
};

TEST_F(PanFixture, SecondFingerStopsTheGestureUntilAllAreLifted) {
    world.Step();
    input.TouchDown(0, kCentre);
    input.StepWorld();
    EXPECT_EQ(pan->initialTouchCount, 1);
    Move(0, kCentre, {0, 200}, 10);
    // The drag began at the first 20 px step.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 180);

    // Lands after the gesture began with one finger. The content stops where it is, and the count
    // of 1 is kept instead of rising to 2.
    input.TouchDown(1, kCentre + Vector2{300, 0});
    input.StepWorld();
    Move(0, kCentre + Vector2{0, 200}, {0, 200}, 10);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 180);
    EXPECT_EQ(pan->initialTouchCount, 1);

    input.TouchUp(0);
    input.TouchUp(1);
    input.StepWorld();
    input.StepWorld();
    EXPECT_EQ(pan->initialTouchCount, 0);
    EXPECT_FALSE(pan->isDragging());
}

TEST_F(PanFixture, TwoFingersLandingTogetherPanByTheirMidpoint) {
    world.Step();
    input.TouchDown(0, kCentre - Vector2{150, 0});
    input.TouchDown(1, kCentre + Vector2{150, 0});
    input.StepWorld();
    // Only the second finger moves: the midpoint travels half as far.
    Move(1, kCentre + Vector2{150, 0}, {0, 400}, 10);
    EXPECT_EQ(pan->initialTouchCount, 2);
    // The midpoint moves 400 / 2 = 200 in steps of 20, and the first step is spent on starting the
    // drag, which leaves 180.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200 - 20);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
}

TEST_F(PanFixture, ThreeFingersUseTheFirstTwo) {
    world.Step();
    input.TouchDown(0, kCentre - Vector2{150, 0});
    input.TouchDown(1, kCentre + Vector2{150, 0});
    input.TouchDown(2, kCentre + Vector2{0, 300});
    input.StepWorld();
    EXPECT_EQ(pan->initialTouchCount, 3);
    Move(2, kCentre + Vector2{0, 300}, {0, 400}, 10);
    // The third finger counts as a touch but has no part in the midpoint, so moving it alone
    // leaves the picture still.
    EXPECT_EQ(content->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_TRUE(pan->isDragging());
    // The first finger's own drag restarts from the midpoint after its first 40 px step.
    Move(0, kCentre - Vector2{150, 0}, {400, 0}, 10);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 200 - 20);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}

TEST_F(PanFixture, WithoutAllowDragNothingIsFollowedButTheSpringStillReturns) {
    pan->movementType = ScrollRect::MovementType::Elastic;
    pan->allowDrag = false;
    world.Step();
    // The final false leaves the finger down, so the position is read during the touch; it is
    // lifted just below.
    input.Drag(kCentre, kCentre + Vector2{0, 300}, 10, false);
    EXPECT_EQ(content->anchoredPosition(), (Vector2{0, 0}));
    input.TouchUp(0);
    input.StepWorld();

    // Pushed past its bounds by other code, the picture springs back on its own.
    content->SetAnchoredPosition({0, 1500});
    world.RunFor(2.0);
    // A 3000 high picture in a 1920 high view can move (3000 - 1920) / 2 = 540 either way, so from
    // 1500 it settles at 540.
    EXPECT_NEAR(content->anchoredPosition().y, 540, 0.5f);
}

class DesktopButtons : public PanFixture, public ::testing::WithParamInterface<int> {};

TEST_P(DesktopButtons, MouseDragsWithThePrimaryButtonOnly) {
    input.SetDeviceType(DeviceType::Desktop);
    world.Step();
    const int button = GetParam();
    input.MouseMove(kCentre);
    input.MouseDown(button);
    input.StepWorld();
    for (int i = 1; i <= 10; ++i) {
        input.MouseMove(kCentre + Vector2{-30.0f * i, 0});
        input.StepWorld();
    }
    input.MouseUp(button);
    input.StepWorld();
    // Ten steps of -30 make -300, less the first one: -270. Buttons 1 and 2 move nothing.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, button == 0 ? -270 : 0);
}

INSTANTIATE_TEST_SUITE_P(MultiTouchScrollRect, DesktopButtons, ::testing::Values(0, 1, 2));

TEST_F(PanFixture, OtherDevicesDoNotDrag) {
    input.SetDeviceType(DeviceType::Other);
    world.Step();
    input.Drag(kCentre, kCentre + Vector2{0, 300}, 10);
    EXPECT_EQ(content->anchoredPosition(), (Vector2{0, 0}));
    // The touches are not even counted, so no gesture is left half open.
    EXPECT_EQ(pan->initialTouchCount, 0);
}

}  // namespace
