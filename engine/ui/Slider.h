/*
 * Holds a range, a stored value and a direction, from which the fill, the handle and the pointer
 * mapping are all worked out. The setters share one private path, Set, while reflection writes the
 * fields directly and so bypasses clamping, redrawing and the event.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum, shown by a fill and a handle and set by pressing or
// dragging along it. onValueChanged runs only when the value changes.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    LUMORA_OBJECT(Slider, Selectable)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Either may be unset; the one present is still drawn, and pointer mapping then uses its
    // parent, or the slider's own rectangle if both are unset.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    UIEvent<float> onValueChanged;

    [[nodiscard]] float minValue() const noexcept { return minValue_; }
    void SetMinValue(float v);
    [[nodiscard]] float maxValue() const noexcept { return maxValue_; }
    void SetMaxValue(float v);
    [[nodiscard]] bool wholeNumbers() const noexcept { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    [[nodiscard]] float value() const noexcept;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    [[nodiscard]] float normalizedValue() const noexcept;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;

private:
    friend void LumoraReflect_Slider(TypeBuilder<Slider>& t);
    [[nodiscard]] float ClampValue(float v) const noexcept;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    // Index into a Vector2: 0 for x, 1 for y.
    [[nodiscard]] int axis() const noexcept { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    // True when the low end is at the right or top, so fractions are flipped to 1 - n.
    [[nodiscard]] bool reversed() const noexcept { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    // May lie outside the range when it comes from content; value() clamps it on reading.
    float value_ = 0;
};

}  // namespace engine
