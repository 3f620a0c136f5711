#pragma once
#include "engine/core/Math.h"
#include "engine/ui/ScrollRect.h"

// The scroll view that pans the level picture. On a handheld device the drag point is the
// centroid of the touches, and a drag is followed only while the touch count equals the count
// that started the gesture, so adding or lifting a finger mid-gesture never makes it jump.
class MultiTouchScrollRect : public engine::ScrollRect {
    LUMORA_OBJECT(MultiTouchScrollRect, engine::ScrollRect)
public:
    bool allowDrag = true;
    int minimumTouchCount = 1;
    int maximumTouchCount = 2;
    int initialTouchCount = 0;

    // Screen-pixel average of the first min(touch count, maximumTouchCount) touches.
    [[nodiscard]] engine::Vector2 MultiTouchPosition() const;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void Update() override;

private:
    // Whether a begin-drag or drag event is followed; on a handheld device it also moves the
    // event's position to the centroid.
    [[nodiscard]] bool PassesGate(engine::PointerEventData& eventData) const;
};
