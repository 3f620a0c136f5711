#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// This frame's input of the current world: touches, mouse, wheel and keys.
struct Input {
    // Touches of this frame, ended ones included (phase Ended) for the frame they ended in.
    [[nodiscard]] static int touchCount();
    // A copy of touch `index`; a default touch when the index is out of range.
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static bool touchSupported();

    [[nodiscard]] static Vector3 mousePosition();
    [[nodiscard]] static Vector2 mouseScrollDelta();
    [[nodiscard]] static bool mousePresent();
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);

    // "Mouse ScrollWheel" (0.1 a notch), "Mouse X" and "Mouse Y" (0.1 per pixel moved);
    // 0 for any other name.
    [[nodiscard]] static float GetAxis(std::string_view name);
    [[nodiscard]] static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    [[nodiscard]] static bool anyKey();
    [[nodiscard]] static bool anyKeyDown();

    static constexpr float kWheelAxisPerNotch = 0.1f;
    static constexpr float kMouseAxisPerPixel = 0.1f;
};

}  // namespace engine
