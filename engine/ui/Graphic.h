#pragma once
#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {

class Canvas;
class RectTransform;
class Sprite;
class VertexHelper;

// Something drawn in a canvas over its rect transform. A raycast target takes pointer events
// where it covers the screen, in drawing order.
class Graphic : public MonoBehaviour {
    LUMORA_OBJECT(Graphic, MonoBehaviour)
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // How far the area that takes the pointer lies inside the rect's edges (left, bottom, right,
    // top); negative values reach beyond them, so a small drawing can have a finger-sized target.
    // Set from content; at run time through SetRaycastPadding, which the raycasts' caches see.
    Vector4 raycastPadding{};
    void SetRaycastPadding(Vector4 padding) noexcept;

    // The nearest enabled canvas on the object or above it; null outside any canvas.
    [[nodiscard]] Canvas* canvas() const;
    [[nodiscard]] RectTransform* rectTransform() const;
    // The part of a rectangle (the graphic's own, in local space) that takes the pointer.
    [[nodiscard]] Rect RaycastArea(const Rect& rect) const noexcept;
    // Whether a point of the rectangle (local space) takes the pointer; shapes narrow it.
    [[nodiscard]] virtual bool IsRaycastLocationValid(Vector2 localPoint) const { return true; }
    // A graphic that builds its own quads (in its object's local space, texture coordinates with
    // v up) hands them to the front end here, with the picture they are cut from (none: a plain
    // colour). Null for graphics drawn from their own fields (images, texts).
    [[nodiscard]] virtual const VertexHelper* builtMesh() const { return nullptr; }
    [[nodiscard]] virtual const Sprite* builtMeshSprite() const { return nullptr; }
};

}  // namespace engine
