#pragma once
#include "engine/core/Math.h"
#include "engine/input/DeviceType.h"
#include "engine/input/KeyCode.h"
#include "engine/testing/TestWorld.h"

namespace engine {
class InputState;
}

namespace engine::testing {

// Input for tests, fed frame by frame through the world. The single-event calls take effect in
// the next Step; the gestures step the world themselves, one frame per event, and leave the
// world just after the frame of their last event.
class TestInput {
public:
    explicit TestInput(TestWorld& world);

    [[nodiscard]] InputState& state();
    void SetDeviceType(DeviceType type);
    void SetScreenSize(int width, int height);

    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId);
    void MouseMove(Vector2 position);
    void MouseDown(int button = 0);
    void MouseUp(int button = 0);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // One frame, applying the events posted since the last.
    void StepWorld() { world_.Step(); }

    // A finger down for one frame, then up.
    void Tap(Vector2 position, int fingerId = 0);
    // A finger down at `from`, moved in `steps` even frames to `to`, then (when `release`) up.
    void Drag(Vector2 from, Vector2 to, int steps = 10, bool release = true, int fingerId = 0);
    // Fingers 0 and 1 down on a horizontal line through `center`, `startDistance` apart, moved
    // apart or together to `endDistance` in `steps` frames, then (when `release`) both up.
    void Pinch(Vector2 center, float startDistance, float endDistance, int steps = 10, bool release = true);
    // The mouse moved to `at` and the wheel turned (positive away from the user) in one frame.
    void WheelNotches(float notches, Vector2 at);
    // A mouse click: button down for one frame, then up.
    void Click(Vector2 position, int button = 0);
    // A key down for one frame, then up.
    void PressKey(KeyCode key);

private:
    TestWorld& world_;
};

}  // namespace engine::testing
