#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

// A transform laid out in its parent's rectangle: anchors (fractions of the parent rectangle),
// pivot (fraction of its own), anchored position (pivot relative to the anchor point) and size
// delta (size beyond the anchors' span). The anchored position is the source of truth; the
// local position's x and y follow it whenever the parent's rectangle or a value changes.
class RectTransform : public Transform {
    LUMORA_OBJECT(RectTransform, Transform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() noexcept { isRect_ = true; }

    [[nodiscard]] Vector2 anchorMin() const noexcept { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    [[nodiscard]] Vector2 anchorMax() const noexcept { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    [[nodiscard]] Vector2 anchoredPosition() const noexcept { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    [[nodiscard]] Vector3 anchoredPosition3D() const noexcept { return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z}; }
    void SetAnchoredPosition3D(Vector3 v);
    [[nodiscard]] Vector2 sizeDelta() const noexcept { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    [[nodiscard]] Vector2 pivot() const noexcept { return pivot_; }
    void SetPivot(Vector2 v);

    // Lower-left and upper-right corners relative to the anchor corners.
    [[nodiscard]] Vector2 offsetMin() const noexcept;
    void SetOffsetMin(Vector2 v);
    [[nodiscard]] Vector2 offsetMax() const noexcept;
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space (its origin is the pivot), from the parent's rectangle.
    [[nodiscard]] Rect rect() const;
    // Resizes along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Corners in local or world space: lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // The parent's rectangle (an empty one at the origin for a root or a non-rect parent).
    [[nodiscard]] Rect ParentRect() const;
    // Local x, y of the pivot when the anchored position is zero.
    [[nodiscard]] Vector2 AnchorReference() const;
    // Recomputes local positions of this rectangle and its rect-transform descendants.
    void SyncLocalPositions();

    // Rect math without a hierarchy walk: the rectangle and the pivot's place in the parent
    // for a given parent rectangle (the raycaster walks the tree with these).
    [[nodiscard]] Rect RectIn(const Rect& parentRect) const noexcept;
    [[nodiscard]] Vector2 LocalPositionIn(const Rect& parentRect) const noexcept;

    void Awake() override;

protected:
    void Changed() override;
    void ParentChanged() override;

private:
    void SyncSelf(const Rect& parentRect);
    // Re-places the rect-transform descendants in this rectangle, already known (the walk hands
    // each level its own).
    void SyncChildrenIn(const Rect& mine);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
    // The local x, y last written from the anchored position; a different value means the
    // local position was set directly.
    Vector2 syncedLocal_{};
};

}  // namespace engine
