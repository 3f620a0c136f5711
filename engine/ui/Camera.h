#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Ray.h"

namespace engine {

// A view of the world onto the screen. Looks along its local +z. Orthographic by default with
// one world unit per screen pixel (an orthographic size of 0 means half the screen height).
class Camera : public Component {
    LUMORA_OBJECT(Camera, Component)
public:
    // The first enabled camera tagged "MainCamera" in the loaded scenes; null when none.
    [[nodiscard]] static Camera* main();

    bool orthographic = true;
    float orthographicSize = 0;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;

    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;
    [[nodiscard]] float aspect() const;
    // Half the view's height in world units at `distance` in front of the camera.
    [[nodiscard]] float HalfHeightAt(float distance) const;

    // Screen pixels (z = distance in front of the camera) to world, and back.
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
