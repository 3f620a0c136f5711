#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A viewport over a larger content rectangle, moved by dragging and by the wheel. Elastic
// movement lets the content be pulled past its bounds against a rubber-band resistance and
// springs it back (elasticity = the spring's smoothing time); clamped movement stops at the
// bounds. After a release the content keeps its velocity, multiplied by the deceleration rate
// every second. Positions are the content's anchored position; bounds are in the viewport's
// local space. The three drag handlers are virtual so that a derived view can replace them.
class ScrollRect : public MonoBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    LUMORA_OBJECT(ScrollRect, MonoBehaviour)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    Ref<RectTransform> viewport;
    UIEvent<Vector2> onValueChanged;

    // Content speed in units per second.
    [[nodiscard]] Vector2 velocity() const noexcept { return velocity_; }
    void SetVelocity(Vector2 v) noexcept { velocity_ = v; }
    void StopMovement() noexcept { velocity_ = {}; }

    // 0 at the left/bottom end of the bounds, 1 at the right/top end.
    [[nodiscard]] Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    [[nodiscard]] float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    [[nodiscard]] float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);

    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool isDragging() const noexcept { return dragging_; }
    [[nodiscard]] RectTransform* viewRect() const;
    [[nodiscard]] const Rect& viewBounds() const noexcept { return viewBounds_; }
    [[nodiscard]] const Rect& contentBounds() const noexcept { return contentBounds_; }

    // How far the content, moved by `delta`, would sit outside its bounds, as the correction
    // that brings it back (zero for unrestricted movement or a switched-off axis).
    [[nodiscard]] Vector2 CalculateOffset(Vector2 delta) const;
    // The part of an overstretch that an elastic view lets through.
    [[nodiscard]] static float RubberDelta(float overStretching, float viewSize);
    // Refreshes the view and content bounds (at once when nothing they are made from changed).
    void UpdateBounds();
    // How often the bounds were worked out (an idle view does it no more).
    [[nodiscard]] std::uint64_t boundsUpdates() const noexcept { return boundsUpdates_; }
    // Moves the content, leaving a switched-off axis where it is.
    virtual void SetContentAnchoredPosition(Vector2 position);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    void SetNormalizedPosition(float value, int axis);
    [[nodiscard]] Rect ContentBoundsInView() const;
    void UpdatePrevData();

    // The drag's start: pointer in viewport space, content position.
    Vector2 pointerStartLocalCursor_{};
    Vector2 contentStartPosition_{};
    bool dragging_ = false;
    bool scrolling_ = false;
    Rect viewBounds_{};
    Rect contentBounds_{};
    Vector2 velocity_{};

private:
    // What the bounds were last computed from; equal inputs give equal bounds.
    struct BoundsInputs {
        std::uint64_t structure = 0;
        const RectTransform* content = nullptr;
        const RectTransform* view = nullptr;
        Rect viewRect{};
        std::uint64_t viewMoves = 0;
        std::uint64_t contentMoves = 0;
        bool operator==(const BoundsInputs&) const = default;
    };
    [[nodiscard]] BoundsInputs CurrentBoundsInputs() const;

    BoundsInputs boundsInputs_{};
    std::uint64_t boundsUpdates_ = 0;
    Vector2 prevPosition_{};
    Rect prevViewBounds_{};
    Rect prevContentBounds_{};
};

}  // namespace engine
