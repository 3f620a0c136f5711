/*
 * Converts screen points into points on a rectangle by cutting the rectangle's plane with a ray,
 * and projects world points back to the screen. The containment test asks for the local point,
 * which in turn asks for the world point, so a refusal at the deepest step comes out as false from
 * all three.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Overwrites the result on the way up to the hierarchy's root, so the topmost active canvas
// decides and the modes of nested canvases don't count.
bool UnderCameraModeCanvas(const RectTransform& rect) {
    const Canvas* root = nullptr;
    for (GameObject* g = rect.gameObject(); g; g = g->parent())
        for (const auto& c : g->Components())
            // The engine's own type test: a drag asks this twice a frame, up the whole hierarchy.
            if (c->GetType().IsA(Canvas::StaticType()) && c->isActiveAndEnabled())
                root = static_cast<const Canvas*>(c.get());
    return root && root->renderMode == RenderMode::ScreenSpaceCamera;
}
}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
    if (!rect) return false;
    if (!camera && UnderCameraModeCanvas(*rect)) return false;
    // Without a camera, world units are pixels: the ray runs along +z, so screen (200, 100) meets
    // an unrotated rectangle at world (200, 100).
    Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray{{screen.x, screen.y, -1e6f}, {0, 0, 1}};
    Vector3 normal = rect->rotation() * Vector3{0, 0, 1};
    float denom = Vector3::Dot(normal, ray.direction);
    // A plane seen edge-on gives a denominator near zero, which would blow up the division below.
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vector3::Dot(rect->position() - ray.origin, normal) / denom;
    world = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    Vector3 p = rect->InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
