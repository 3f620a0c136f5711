#pragma once
#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels and rect transforms. `camera` is the canvas's event camera:
// none for an overlay canvas.
struct RectTransformUtility {
    // The screen point on the rectangle's plane, in its local space. Fails (false, `local`
    // untouched) without a rectangle, for a camera-mode canvas given no camera, and when the
    // view ray misses the plane.
    [[nodiscard]] static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                                 const Camera* camera, Vector2& local);
    [[nodiscard]] static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                                 const Camera* camera, Vector3& world);
    [[nodiscard]] static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen,
                                                           const Camera* camera);
    // A world point in screen pixels; without a camera the world is the screen.
    [[nodiscard]] static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace engine
