/*
 * Converts points between world space and screen pixels, and builds rays from pixels. Conversions
 * pass through the camera's local space, where HalfHeightAt and the aspect ratio give the view's
 * half extents at a depth. Cameras join UIRegistry while enabled, and main() searches there.
 */
#include "engine/ui/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

LUMORA_DEFINE_TYPE(Camera, "engine.Camera") {
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("depth", &Camera::depth);
}

Camera* Camera::main() {
    for (Camera* c : Runtime::Current().Module<UIRegistry>().cameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

void Camera::OnEnable() { Runtime::Current().Module<UIRegistry>().Add(this); }
void Camera::OnDisable() { Runtime::Current().Module<UIRegistry>().Remove(this); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::HalfHeightAt(float distance) const {
    // An orthographic view ignores distance: size 0 on a 1080-pixel-high screen gives 540.
    if (orthographic) return orthographicSize > 0 ? orthographicSize : pixelHeight() * 0.5f;
    // At 60 degrees and distance 10 this is 10 * tan(30°), about 5.77.
    return distance * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    float halfH = HalfHeightAt(s.z);
    float halfW = halfH * aspect();
    // Maps pixels to -1..1 across the view: x = 600 on an 800-pixel width gives 0.5.
    float vx = s.x / pixelWidth() * 2 - 1, vy = s.y / pixelHeight() * 2 - 1;
    Vector3 local{vx * halfW, vy * halfH, s.z};
    Transform* t = transform();
    return t ? t->position() + t->rotation() * local : local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Transform* t = transform();
    Vector3 local = t ? t->rotation().Inverse() * (w - t->position()) : w;
    // Behind a perspective camera the signed depth mirrors the projection; the negative depth
    // tells callers so.
    float halfH = orthographic ? HalfHeightAt(0) : HalfHeightAt(local.z);
    // Avoids dividing by zero when a point is level with a perspective camera (local.z of 0),
    // while keeping the sign.
    if (std::fabs(halfH) < 1e-6f) halfH = halfH < 0 ? -1e-6f : 1e-6f;
    float halfW = halfH * aspect();
    return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    Vector3 v = WorldToViewportPoint(w);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
    Transform* t = transform();
    if (orthographic) {
        // Orthographic rays are parallel, so the pixel shifts the origin, not the direction.
        Vector3 origin = ScreenToWorldPoint({s.x, s.y, nearClipPlane});
        Vector3 dir = t ? t->rotation() * Vector3{0, 0, 1} : Vector3{0, 0, 1};
        return {origin, dir};
    }
    Vector3 origin = t ? t->position() : Vector3{};
    // Any positive depth gives the same direction once normalized; at 0 the point would coincide
    // with the origin.
    Vector3 through = ScreenToWorldPoint({s.x, s.y, 1});
    return {origin, (through - origin).normalized()};
}

}  // namespace engine
