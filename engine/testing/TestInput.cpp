/*
 * Drives a test world's input by posting touch, mouse and key events to its InputState. The
 * single-event methods only post, so the caller must step the world afterwards. The gestures, from
 * Tap to PressKey, post and step by themselves, so the world has already advanced when they
 * return.
 */
#include "engine/testing/TestInput.h"

#include "engine/input/InputState.h"

namespace engine::testing {

TestInput::TestInput(TestWorld& world) : world_(world) { (void)state(); }

InputState& TestInput::state() { return world_.runtime().Module<InputState>(); }
void TestInput::SetDeviceType(DeviceType type) { state().SetDeviceType(type); }
void TestInput::SetScreenSize(int width, int height) { state().SetScreenSize(width, height); }

void TestInput::TouchDown(int id, Vector2 p) { state().PostTouchDown(id, p); }
void TestInput::TouchMove(int id, Vector2 p) { state().PostTouchMove(id, p); }
void TestInput::TouchUp(int id) { state().PostTouchUp(id); }
void TestInput::MouseMove(Vector2 p) { state().PostMouseMove(p); }
void TestInput::MouseDown(int button) { state().PostMouseButton(button, true); }
void TestInput::MouseUp(int button) { state().PostMouseButton(button, false); }
void TestInput::KeyDown(KeyCode key) { state().PostKey(key, true); }
void TestInput::KeyUp(KeyCode key) { state().PostKey(key, false); }

void TestInput::Tap(Vector2 p, int fingerId) {
    TouchDown(fingerId, p);
    // Stepping between down and up keeps the two in separate steps instead of one batch.
    world_.Step();
    TouchUp(fingerId);
    world_.Step();
}

void TestInput::Drag(Vector2 from, Vector2 to, int steps, bool release, int fingerId) {
    // Also keeps the division below from dividing by zero.
    if (steps < 1) steps = 1;
    TouchDown(fingerId, from);
    world_.Step();
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 skips the start, already posted by the touch down, and ends on the
        // target: 0 to 100 in 4 steps gives 25, 50, 75, 100.
        TouchMove(fingerId, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        world_.Step();
    }
    // Without release the finger stays down, and the caller must lift the same id later.
    if (release) {
        TouchUp(fingerId);
        world_.Step();
    }
}

void TestInput::Pinch(Vector2 center, float startDistance, float endDistance, int steps, bool release) {
    if (steps < 1) steps = 1;
    auto place = [&](float d) {
        // The fingers sit level, half the distance either side: center x 100 and distance 40 give
        // 80 and 120.
        return std::pair<Vector2, Vector2>{center - Vector2{d * 0.5f, 0}, center + Vector2{d * 0.5f, 0}};
    };
    auto [a0, b0] = place(startDistance);
    TouchDown(0, a0);
    TouchDown(1, b0);
    world_.Step();
    for (int i = 1; i <= steps; ++i) {
        float d = startDistance + (endDistance - startDistance) * static_cast<float>(i) / static_cast<float>(steps);
        auto [a, b] = place(d);
        // Both fingers move before the step, so no step sees only one of them moved.
        TouchMove(0, a);
        TouchMove(1, b);
        world_.Step();
    }
    if (release) {
        TouchUp(0);
        TouchUp(1);
        world_.Step();
    }
}

void TestInput::WheelNotches(float notches, Vector2 at) {
    // Posted first so the pointer is at the spot before the wheel turns.
    MouseMove(at);
    state().PostWheel(notches);
    world_.Step();
}

void TestInput::Click(Vector2 p, int button) {
    MouseMove(p);
    MouseDown(button);
    world_.Step();
    MouseUp(button);
    world_.Step();
}

void TestInput::PressKey(KeyCode key) {
    KeyDown(key);
    world_.Step();
    KeyUp(key);
    world_.Step();
}

}  // namespace engine::testing
