/*
 * Feeds synthetic touches, wheel notches and keys through TestInput and reads them back through
 * the static Input, Screen and SystemInfo calls. Touch and key events are queued and become
 * visible at the next Step, which also moves earlier ones on to their next phase. Most tests
 * therefore alternate between sending an event, stepping once and checking that frame's state.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/SystemInfo.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;

namespace {

// The order of the members matters: input is built from world, so world must be declared first.
class InputFixture : public ::testing::Test {
protected:
    TestWorld world;
    TestInput input{world};
};

TEST_F(InputFixture, EndedTouchIsCountedForItsFrameThenGone) {
    input.TouchDown(3, {100, 200});
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

    input.TouchMove(3, {130, 160});
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the new position minus the last one: (130 - 100, 160 - 200) = (30, -40).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -40}));

    // No event arrives for this frame, so the finger that is still down turns Stationary and its
    // delta returns to zero.
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));

    input.TouchUp(3);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, PressAndReleaseInOneFrameShowBothPhases) {
    input.TouchDown(0, {10, 10});
    input.TouchUp(0);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // The release is held back for one frame; otherwise a quick tap would never be seen as Began.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, FirstTouchDrivesTheMouse) {
    input.TouchDown(0, {300, 400});
    input.TouchDown(1, {900, 100});
    world.Step();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::mousePosition(), (Vector3{300, 400, 0}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    input.TouchUp(0);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    world.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Finger 1 is still down, yet the mouse button stays up: the remaining touch does not take
    // over the mouse.
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputFixture, WheelAxisIsATenthANotch) {
    input.WheelNotches(1, {10, 10});
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.1f);
    input.WheelNotches(-3, {10, 10});
    // The axis reads -0.3 and not -0.2, so this reading does not include the earlier notch.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.3f);
    world.Step();
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
    EXPECT_EQ(Input::GetAxis("No Such Axis"), 0);
}

TEST_F(InputFixture, KeysGoDownHeldUp) {
    input.KeyDown(KeyCode::Escape);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    world.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    input.KeyUp(KeyCode::Escape);
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // A key pressed and released between two frames is seen down, then up.
    input.KeyDown(KeyCode::A);
    input.KeyUp(KeyCode::A);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    // None stands for no key and never reads as held.
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

TEST_F(InputFixture, RunnerSetsDeviceAndScreen) {
    EXPECT_EQ(SystemInfo::deviceType(), DeviceType::Handheld);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    SystemInfo::SetDeviceType(DeviceType::Desktop);
    Screen::SetResolution(1280, 720);
    EXPECT_EQ(SystemInfo::deviceType(), DeviceType::Desktop);
    EXPECT_EQ(Screen::width(), 1280);
    // Sizes below one are raised to 1, so code that divides by the width does not meet zero.
    Screen::SetResolution(-5, 0);
    EXPECT_EQ(Screen::width(), 1);
}

TEST_F(InputFixture, PinchMovesTwoFingersApart) {
    input.Pinch({540, 960}, 200, 400, 4, false);
    ASSERT_EQ(Input::touchCount(), 2);
    // The fingers are still down after the gesture, so their distance can be measured against the
    // requested end value of 400.
    float d = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    EXPECT_NEAR(d, 400, 1e-3f);
}

}  // namespace
