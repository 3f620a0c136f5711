// The window's SDL events become the world's raw input through the same InputState calls the
// player bot makes: mouse as touch 0, wheel, fingers, the Ctrl pinch, the back key, focus and
// minimise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/InputMapper.h"
#include "engine/Engine.h"
#include "engine/input/InputState.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using lumora::window::InputMapper;

namespace {

// Coordinates are window points with y running down, as SDL reports them. A `which` of 0 stands
// for a real mouse; passing SDL_TOUCH_MOUSEID makes the event look like SDL's mouse copy of a
// touch.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// The motion's button mask stays zero, so a drag in these tests works only because the mapper
// remembers the earlier press.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Both wheel fields are filled, and the cast cuts towards zero: 2 gives y = 2, while 0.5 would
// give y = 0 beside a preciseY of 0.5.
SDL_Event Wheel(float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = notches;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// Finger coordinates are fractions of the surface from 0 to 1, not window points. touchId stays 0,
// which TestTouchType reports as a touch screen.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Touch ids the tests use: a touch screen and a trackpad.
constexpr SDL_TouchID kScreen = 1, kPad = 2;
// Stands in for the device query, so the tests need no touch hardware. Any id but kPad counts as a
// direct screen, including the 0 that Finger leaves.
SDL_TouchDeviceType TestTouchType(SDL_TouchID id) {
    return id == kPad ? SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE : SDL_TOUCH_DEVICE_DIRECT;
}

SDL_Event PadFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e = Finger(type, id, x, y);
    e.tfinger.touchId = kPad;
    return e;
}

// Just the keycode is set, so the mapping under test has to go by keysym.sym and not by scancode.
SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// A 540 x 960 window over the 1080 x 1920 game screen: window points double and y flips.
class Mapper : public ::testing::Test {
protected:
    void SetUp() override {
        // A window point (x, y) lands at (2x, 1920 - 2y): (100, 900) becomes (200, 120), and the
        // window's centre (270, 480) becomes (540, 960).
        mapper.SetViewport(540, 960, 1080, 1920);
        mapper.SetTouchTypeLookup(TestTouchType);
    }
    // SDL's modifier state is global to the process. Without this reset, a Ctrl test that stops at
    // a failed ASSERT would leave Ctrl held, and the next test's plain press would begin a pinch.
    void TearDown() override { SDL_SetModState(KMOD_NONE); }
    // Also checks that the mapper claims the event. Tests of events it must refuse call Handle
    // directly and expect false.
    void Send(const SDL_Event& e) { EXPECT_TRUE(mapper.Handle(e)); }
    const std::vector<Touch>& Touches() { return input.touches(); }

    // The order of these three members matters: input refers into the world's runtime and the
    // mapper is built on input, so the world must be constructed first and destroyed last.
    engine::testing::TestWorld world;
    InputState& input = world.runtime().Module<InputState>();
    InputMapper mapper{input};
};

TEST_F(Mapper, TheLeftButtonIsTouchZeroThroughPressDragAndRelease) {
    Send(MouseButton(true, 100, 900));
    world.Step();
    ASSERT_EQ(Touches().size(), 1u);
    EXPECT_EQ(Touches()[0].fingerId, 0);
    EXPECT_EQ(Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Touches()[0].position, (Vector2{200, 120}));

    Send(MouseMotion(150, 800));
    world.Step();
    ASSERT_EQ(Touches().size(), 1u);
    EXPECT_EQ(Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(Touches()[0].position, (Vector2{300, 320}));

    Send(MouseButton(false, 150, 800));
    world.Step();
    ASSERT_EQ(Touches().size(), 1u);
    EXPECT_EQ(Touches()[0].phase, TouchPhase::Ended);
    // An ended touch stays visible for one step; this second step, with no new event, removes it.
    world.Step();
    EXPECT_TRUE(Touches().empty());
}

TEST_F(Mapper, MovingWithoutAButtonOnlyMovesTheMouse) {
    Send(MouseMotion(270, 480));
    world.Step();
    EXPECT_TRUE(Touches().empty());
    EXPECT_EQ(input.mousePosition(), (Vector2{540, 960}));
}

// SDL can repeat a finger as mouse events marked SDL_TOUCH_MOUSEID. Taking those as well would
// turn one finger into two touches, so Handle must return false for them.
TEST_F(Mapper, TouchEchoesOfTheMouseAreLeftAlone) {
    EXPECT_FALSE(mapper.Handle(MouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(mapper.Handle(MouseMotion(20, 20, SDL_TOUCH_MOUSEID)));
    world.Step();
    EXPECT_TRUE(Touches().empty());
}

TEST_F(Mapper, TheWheelTurnsTheWheelAxisAndMeansADesktop) {
    Send(Wheel(2));
    world.Step();
    EXPECT_FLOAT_EQ(input.wheelNotches(), 2);
    // The axis moves by 0.1 a notch, so two notches read 0.2.
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
    EXPECT_EQ(input.deviceType(), DeviceType::Desktop);
}

TEST_F(Mapper, CtrlDragIsATwoFingerPinchAroundThePressPoint) {
    // No key event is sent: the mapper has to find Ctrl in SDL's modifier state when the press
    // arrives.
    SDL_SetModState(KMOD_LCTRL);
    Send(MouseButton(true, 270, 480));  // the screen's centre
    world.Step();
    ASSERT_EQ(Touches().size(), 2u);
    EXPECT_EQ(input.deviceType(), DeviceType::Handheld);
    // Both lambdas read Touches() afresh when called, so they can be used again after later steps.
    // Each needs two touches present, which is why the sizes are asserted first.
    auto distance = [&] { return Vector2::Distance(Touches()[0].position, Touches()[1].position); };
    auto centre = [&] { return (Touches()[0].position + Touches()[1].position) * 0.5f; };
    EXPECT_FLOAT_EQ(distance(), InputMapper::kPinchStartDistance);
    EXPECT_EQ(centre(), (Vector2{540, 960}));

    // Up by 50 window points (100 screen pixels): the fingers spread by twice that.
    Send(MouseMotion(270, 430));
    world.Step();
    ASSERT_EQ(Touches().size(), 2u);
    EXPECT_FLOAT_EQ(distance(), InputMapper::kPinchStartDistance + 200);
    EXPECT_EQ(centre(), (Vector2{540, 960}));

    // Far down: they close to the minimum, never crossing.
    Send(MouseMotion(270, 900));
    world.Step();
    // From the press at y 480 to 900 is 840 screen pixels down, which would take 1680 off the
    // starting distance; the clamp holds it at kPinchMinDistance.
    EXPECT_FLOAT_EQ(distance(), InputMapper::kPinchMinDistance);

    // Ctrl let go mid-gesture: the pinch goes on until the button is released.
    SDL_SetModState(KMOD_NONE);
    Send(MouseButton(false, 270, 900));
    world.Step();
    ASSERT_EQ(Touches().size(), 2u);
    EXPECT_EQ(Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Touches()[1].phase, TouchPhase::Ended);
    EXPECT_FALSE(mapper.pinching());
}

TEST_F(Mapper, FingersAreTouchesWithTheLowestFreeIds) {
    // SDL's finger ids are arbitrary, so 9001 and 77 become 0 and 1 in order of landing. The
    // fractions scale by the screen: 0.25 * 1080 = 270 and 0.5 * 1920 = 960.
    Send(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 77, 0.75f, 0.5f));
    world.Step();
    ASSERT_EQ(Touches().size(), 2u);
    EXPECT_EQ(Touches()[0].fingerId, 0);
    EXPECT_EQ(Touches()[0].position, (Vector2{270, 960}));
    EXPECT_EQ(Touches()[1].fingerId, 1);
    EXPECT_EQ(input.deviceType(), DeviceType::Handheld);

    // The first finger lifts; a new one takes its id again.
    Send(Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f));
    world.Step();
    // The first step reports the lifted finger as Ended and this one clears it, so the count below
    // covers finger 77 and the newcomer alone.
    world.Step();
    Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f));
    world.Step();
    ASSERT_EQ(Touches().size(), 2u);
    // The order of the touches is not assumed; the loop looks for id 0, and the flag keeps the
    // test from passing when no touch has it.
    bool sawNew = false;
    for (const Touch& t : Touches())
        if (t.fingerId == 0) {
            sawNew = true;
            // A quarter of the way down from the top is three quarters up: 0.75 * 1920 = 1440.
            EXPECT_EQ(t.position, (Vector2{540, 1440}));
        }
    EXPECT_TRUE(sawNew);
    // A move of a finger never seen down is dropped.
    Send(Finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f));
    world.Step();
    EXPECT_EQ(Touches().size(), 2u);
}

// The events are still claimed, as Send checks, but a single pad finger must not become a press.
TEST_F(Mapper, OneFingerOnATrackpadOnlyMovesThePointer) {
    Send(PadFinger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
    Send(PadFinger(SDL_FINGERMOTION, 4, 0.6f, 0.4f));
    world.Step();
    EXPECT_TRUE(Touches().empty());
    Send(PadFinger(SDL_FINGERUP, 4, 0.6f, 0.4f));
    world.Step();
    EXPECT_TRUE(Touches().empty());
}

TEST_F(Mapper, TwoFingersOnATrackpadPinchAroundThePointer) {
    Send(MouseMotion(100, 300));  // the pointer: screen (200, 1320)
    Send(PadFinger(SDL_FINGERDOWN, 4, 0.4f, 0.5f));
    world.Step();
    EXPECT_TRUE(Touches().empty());
    Send(PadFinger(SDL_FINGERDOWN, 8, 0.6f, 0.5f));
    world.Step();
    ASSERT_EQ(Touches().size(), 2u);
    EXPECT_EQ(input.deviceType(), DeviceType::Handheld);
    EXPECT_TRUE(mapper.pinching());
    auto distance = [&] { return Vector2::Distance(Touches()[0].position, Touches()[1].position); };
    auto centre = [&] { return (Touches()[0].position + Touches()[1].position) * 0.5f; };
    // The pad's span is scaled by the screen's width: fingers 0.2 apart give 216 pixels, centred
    // on the pointer and not on the pad's own position.
    EXPECT_NEAR(distance(), 0.2f * 1080, 1e-3f);
    EXPECT_NEAR(centre().x, 200, 1e-3f);
    EXPECT_NEAR(centre().y, 1320, 1e-3f);

    // Spread to twice as far apart on the pad: twice as far apart on the screen.
    Send(PadFinger(SDL_FINGERMOTION, 4, 0.3f, 0.5f));
    // Both motions go in before one step, and the midpoint on the pad stays at 0.5, so the
    // distance changes while the centre does not.
    Send(PadFinger(SDL_FINGERMOTION, 8, 0.7f, 0.5f));
    world.Step();
    ASSERT_EQ(Touches().size(), 2u);
    EXPECT_NEAR(distance(), 0.4f * 1080, 1e-3f);
    EXPECT_NEAR(centre().x, 200, 1e-3f);

    // A press while pinching on the pad starts no touch of its own.
    Send(MouseButton(true, 100, 300));
    world.Step();
    EXPECT_EQ(Touches().size(), 2u);
    Send(MouseButton(false, 100, 300));

    // One finger lifts: the pinch ends; the finger left resting starts none.
    Send(PadFinger(SDL_FINGERUP, 8, 0.7f, 0.5f));
    world.Step();
    ASSERT_EQ(Touches().size(), 2u);
    EXPECT_EQ(Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Touches()[1].phase, TouchPhase::Ended);
    EXPECT_FALSE(mapper.pinching());
    Send(PadFinger(SDL_FINGERMOTION, 4, 0.2f, 0.5f));
    // This step clears the two ended touches and also shows that the motion of the remaining
    // finger adds none.
    world.Step();
    EXPECT_TRUE(Touches().empty());

    // A touch screen's finger meanwhile still lands where it touches.
    SDL_Event screen = Finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f);
    screen.tfinger.touchId = kScreen;
    Send(screen);
    world.Step();
    ASSERT_EQ(Touches().size(), 1u);
    // The position comes from the finger itself, not from the pointer at (200, 1320), although pad
    // finger 4 is still down.
    EXPECT_EQ(Touches()[0].position, (Vector2{270, 960}));
}

TEST_F(Mapper, EscapeAndThePhoneBackKeyAreTheBackKey) {
    // Each key is released and its KeyUp checked before the next is pressed, so the second key
    // cannot pass on a state left by the first.
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Send(Key(k, true));
        world.Step();
        EXPECT_TRUE(input.KeyDown(KeyCode::Escape)) << SDL_GetKeyName(k);
        Send(Key(k, false));
        world.Step();
        EXPECT_TRUE(input.KeyUp(KeyCode::Escape));
    }
    EXPECT_FALSE(mapper.Handle(Key(SDLK_a, true)));
}

// The events are sent in the listed order; the two flags are the application state expected after
// them.
struct WindowCase {
    std::string name;
    std::vector<Uint8> events;
    bool focused;
    bool paused;
};

class WindowEvents : public Mapper, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowEvents, ReachTheApplicationsFocusAndPause) {
    // The whole sequence goes in before a single step, so what is checked is the state it ends in.
    for (Uint8 e : GetParam().events) Send(Window(e));
    world.Step();
    EXPECT_EQ(Application::isFocused(), GetParam().focused);
    EXPECT_EQ(Application::isPaused(), GetParam().paused);
}

// Losing focus alone does not pause; minimising does. The name becomes the test's suffix, so it
// must be unique and made of characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowEvents,
    ::testing::Values(WindowCase{"FocusLost", {SDL_WINDOWEVENT_FOCUS_LOST}, false, false},
                      WindowCase{"FocusBack", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, true, false},
                      WindowCase{"Minimised", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}, false, true},
                      WindowCase{"Restored",
                                 {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
                                 true, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
