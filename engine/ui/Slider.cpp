/*
 * Maps a value in a range to the anchors of a fill and a handle, and maps pointer positions back
 * to a value. Pointer input becomes a normalized position along the track, then a value, and ends
 * in Set, as do the range setters. Set clamps and stores the value, redraws and then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

LUMORA_ENUM_NAMES(Slider::Direction, {Slider::Direction::LeftToRight, "LeftToRight"},
                  {Slider::Direction::RightToLeft, "RightToLeft"}, {Slider::Direction::BottomToTop, "BottomToTop"},
                  {Slider::Direction::TopToBottom, "TopToBottom"})

LUMORA_DEFINE_TYPE(Slider, "engine.Slider") {
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("direction", &Slider::direction);
    t.Field("minValue", &Slider::minValue_);
    t.Field("maxValue", &Slider::maxValue_);
    t.Field("wholeNumbers", &Slider::wholeNumbers_);
    t.Field("value", &Slider::value_);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Method("SetValue", &Slider::SetValue);
}

float Slider::ClampValue(float v) const noexcept {
    // Sorting the ends lets the range be given backwards, with the minimum above the maximum.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

// Clamped on reading too, because the stored field can be outside the range until the next Set.
float Slider::value() const noexcept { return ClampValue(value_); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    // Compared after clamping, so dragging on past the end of the track raises no further events.
    // The visuals are updated either way.
    bool changed = next != value_;
    value_ = next;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(next);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    // Setting the current value again fits it to the new range: a value of 8 becomes 5 when the
    // maximum drops to 5, and listeners hear of it.
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

float Slider::normalizedValue() const noexcept {
    // A range of zero length has no position to interpolate.
    if (minValue_ == maxValue_) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 mn = fill->anchorMin(), mx = fill->anchorMax();
        // At 0.25 the fill spans 0 to 0.25 of its parent, or 0.75 to 1 when reversed. The anchors
        // across the axis are kept.
        if (reversed()) {
            mn[a] = 1 - n;
            mx[a] = 1;
        } else {
            mn[a] = 0;
            mx[a] = n;
        }
        fill->SetAnchorMin(mn);
        fill->SetAnchorMax(mx);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 mn = handle->anchorMin(), mx = handle->anchorMax();
        // Equal anchors pin the handle to a point, so its length along the axis doesn't change
        // with the value.
        mn[a] = mx[a] = reversed() ? 1 - n : n;
        handle->SetAnchorMin(mn);
        handle->SetAnchorMax(mx);
    }
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::UpdateDrag(const PointerEventData& e) {
    // The handle (or fill) moves inside its parent, so the parent's rectangle is the track.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get()) track = dynamic_cast<RectTransform*>(h->parent());
    if (!track)
        if (RectTransform* f = fillRect.Get()) track = dynamic_cast<RectTransform*>(f->parent());
    if (!track) track = dynamic_cast<RectTransform*>(transform());
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, e.pressEventCamera(), local))
        return;
    Rect r = track->rect();
    int a = axis();
    float size = a == 0 ? r.width : r.height;
    // A collapsed track would mean dividing by zero, so the value stays as it is.
    if (size <= 0) return;
    // Example: on a track from -100 to 100, local -50 gives 50 / 200 = 0.25, or 0.75 when
    // reversed. Points beyond the ends count as the ends.
    float n = Mathf::Clamp01((local[a] - r.min()[a]) / size);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base class hears of the press first, even one that the checks below then turn away.
    Selectable::OnPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
