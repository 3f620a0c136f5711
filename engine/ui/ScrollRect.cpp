/*
 * Moves a content rectangle behind a view in response to drags, the wheel, inertia and an elastic
 * spring, and reports the movement to listeners. Input handlers set the content's anchored
 * position straight away; LateUpdate then applies spring or inertia, derives the drag velocity and
 * raises onValueChanged. All of them work from the cached view and content bounds, which are in
 * view space and describe the content where it stands now. UpdateBounds therefore has to run
 * before the bounds are read and after the content has moved.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneStamp.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

LUMORA_ENUM_NAMES(ScrollRect::MovementType, {ScrollRect::MovementType::Unrestricted, "Unrestricted"},
                  {ScrollRect::MovementType::Elastic, "Elastic"}, {ScrollRect::MovementType::Clamped, "Clamped"})

LUMORA_DEFINE_TYPE(ScrollRect, "engine.ScrollRect") {
    t.Field("content", &ScrollRect::content);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("movementType", &ScrollRect::movementType);
    t.Field("elasticity", &ScrollRect::elasticity);
    t.Field("inertia", &ScrollRect::inertia);
    t.Field("decelerationRate", &ScrollRect::decelerationRate);
    t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("onValueChanged", &ScrollRect::onValueChanged);
}

namespace {
// Critically damped spring step toward `target` (the smoothing used by the elastic return).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A rational approximation of exp(-x), which stays between 0 and 1 for any step length, so a
    // long frame can't make the spring explode.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // The step passed the target or landed on it: stop there, so the content doesn't swing to the
    // other side.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

Rect FromMinMax(Vector2 mn, Vector2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
}  // namespace

bool ScrollRect::IsActive() const { return isActiveAndEnabled() && content; }

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    // Without an explicit viewport the object's own rectangle is the view; the result is null when
    // its transform is not a RectTransform.
    return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::ContentBoundsInView() const {
    RectTransform* c = content.Get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // The box starts inside out, so the first corner replaces both limits. Taking all four corners
    // keeps the box right for rotated or scaled content.
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 mx{-mn.x, -mn.y};
    for (const Vector3& w : corners) {
        Vector3 p = v->InverseTransformPoint(w);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return FromMinMax(mn, mx);
}

ScrollRect::BoundsInputs ScrollRect::CurrentBoundsInputs() const {
    RectTransform* c = content.Get();
    RectTransform* v = viewRect();
    BoundsInputs in;
    in.structure = SceneStamp::Structure();
    in.content = c;
    in.view = v;
    // The early returns leave the remaining fields at zero, so an incomplete setup also compares
    // equal from frame to frame until the structure or the references change.
    if (!c || !v) return in;
    const GameObject* viewObject = v->gameObject();
    const GameObject* contentObject = c->gameObject();
    if (!viewObject || !contentObject) return in;
    // The bounds are the content seen from the view: with the content below the view, nothing
    // but the view's own rectangle and what lies below the view can change them. Otherwise the
    // whole trees of both are watched.
    in.viewRect = v->rect();
    bool below = false;
    for (const GameObject* g = contentObject->parent(); g && !below; g = g->parent()) below = g == viewObject;
    if (below) {
        in.viewMoves = viewObject->descendantMoves();
    } else {
        in.viewMoves = viewObject->treeMoves();
        in.contentMoves = contentObject->treeMoves();
    }
    return in;
}

void ScrollRect::UpdateBounds() {
    // Bounds worked out from the same inputs are the same bounds.
    const BoundsInputs inputs = CurrentBoundsInputs();
    // The counter is zero until the first computation, which forces that one through even if the
    // inputs equal the default ones.
    if (boundsUpdates_ && inputs == boundsInputs_) return;
    ++boundsUpdates_;
    boundsInputs_ = inputs;
    RectTransform* v = viewRect();
    viewBounds_ = v ? v->rect() : Rect{};
    RectTransform* c = content.Get();
    if (!c) {
        contentBounds_ = {};
        return;
    }
    Rect b = ContentBoundsInView();
    // Content smaller than the view sits in it by its pivot, so it has nowhere to scroll.
    Vector2 size = b.size(), center = b.center(), pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Example: a view from 0 to 300 and content from 200 to 300 with pivot 1. The excess is
        // 200, the center moves from 250 to 150 and the size becomes 300, so the bounds match the
        // view and no correction arises.
        float excess = viewBounds_.size()[axis] - size[axis];
        if (excess > 0) {
            center[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = viewBounds_.size()[axis];
        }
    }
    contentBounds_ = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    // The bounds are shifted instead of the content, so a move can be tested before it is made.
    // With a view from 0 to 100 and content from 0 to 300, a delta of 20 opens a gap of 20 at the
    // left and gives the offset -20. As UpdateBounds makes the content at least as large as the
    // view, a gap can't open at both ends of an axis.
    Vector2 mn = contentBounds_.min() + delta, mx = contentBounds_.max() + delta;
    if (horizontal) {
        float minOffset = viewBounds_.xMin() - mn.x;
        float maxOffset = viewBounds_.xMax() - mx.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = viewBounds_.yMin() - mn.y;
        float maxOffset = viewBounds_.yMax() - mx.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0) return 0;
    // Grows ever more slowly and stays below the view size. An overstretch of 100 on a view of 100
    // gives (1 - 1 / 1.55) * 100, about 35.5; the sign of the input is kept.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    // Writing only on a real change avoids needless transform updates. The bounds are refreshed at
    // once because later offset calculations measure from the new position.
    if (position != now) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Pressing on a coasting list stops it, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive()) return;
    UpdateBounds();
    pointerStartLocalCursor_ = {};
    (void)RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                                   pointerStartLocalCursor_);
    // Both start values stay fixed for the whole drag. OnDrag works from them and not from the
    // previous event, so rounding and edge corrections don't add up.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !IsActive()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local))
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    // The cached bounds belong to the current position, so the delta is measured from there and
    // not from the drag's start.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // The position now sits exactly at the edge. Subtracting the damped offset lets part of the
    // pull through: with an offset of -100 on a view of 100, the content ends about 35.5 past the
    // edge. Clamped movement skips this and stays at the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive()) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    // A wheel turned away from the user shows what lies above: the content goes down.
    delta.y *= -1;
    // A view with one axis takes the stronger wheel component, so a sideways wheel also scrolls a
    // vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (delta != Vector2{}) scrolling_ = true;
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic movement may overshoot here; the spring in LateUpdate brings it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnEnable() {
    UpdateBounds();
    // Taking the snapshot now keeps the first LateUpdate from reporting a change when nothing has
    // moved since.
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

void ScrollRect::UpdatePrevData() {
    RectTransform* c = content.Get();
    prevPosition_ = c ? c->anchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // A view at rest, whose content and rectangle stand still, keeps the bounds it has.
    UpdateBounds();
    float dt = static_cast<float>(Runtime::Current().unscaledDeltaTime());
    Vector2 offset = CalculateOffset({});
    // During a drag the pointer alone places the content. A zero time step is skipped as well,
    // since nothing can move in it.
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                // Wheel input in this frame softens the spring to three times its smoothing time,
                // so it pulls less hard against the scrolling.
                float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, dt);
                // Speeds below one unit per second are cut to zero, here and under inertia, so
                // that the content comes to rest instead of creeping.
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                // Raising the rate to the power of the time step makes the slowdown independent of
                // the frame rate: at 0.135, a speed of 200 drops to 27 after one second, however
                // many frames that took.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    // Needs the previous position, so it must come before UpdatePrevData. Blending evens out jerky
    // pointer movement: at a step of 0.02 seconds the new speed counts for a fifth. The result is
    // what the content coasts with after release.
    if (dragging_ && inertia && dt > 0) {
        Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
    }
    if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || c->anchoredPosition() != prevPosition_) {
        // The snapshot is taken before the listeners run, so if one of them moves the content, the
        // next LateUpdate sees that as a new change.
        UpdatePrevData();
        onValueChanged.Invoke(normalizedPosition());
    }
    scrolling_ = false;
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    float hidden = contentBounds_.width - viewBounds_.width;
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    if (hidden <= 0 || Mathf::Approximately(contentBounds_.width, viewBounds_.width))
        return viewBounds_.xMin() > contentBounds_.xMin() ? 1.0f : 0.0f;
    // Example: a view from 0 to 100 over content from -50 to 250 hides 200, and 50 of it lies
    // before the view, which gives 0.25.
    return (viewBounds_.xMin() - contentBounds_.xMin()) / hidden;
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    float hidden = contentBounds_.height - viewBounds_.height;
    if (hidden <= 0 || Mathf::Approximately(contentBounds_.height, viewBounds_.height))
        return viewBounds_.yMin() > contentBounds_.yMin() ? 1.0f : 0.0f;
    return (viewBounds_.yMin() - contentBounds_.yMin()) / hidden;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // The inverse of the getters: value 0.25 with 200 hidden puts the content's lower edge 50
    // before the view's.
    float wantedMin = viewBounds_.min()[axis] - value * hidden;
    float shift = wantedMin - contentBounds_.min()[axis];
    if (std::fabs(shift) <= 0.01f) return;
    // Bounds are in viewport space; the anchored position is in the content's parent space.
    Vector2 shiftInView{};
    shiftInView[axis] = shift;
    Vector3 shiftInParent = shiftInView;
    // When the content's parent is the view itself, both spaces are the same and the shift needs
    // no conversion.
    if (RectTransform* v = viewRect(); v && c->parent() && c->parent() != v)
        shiftInParent = c->parent()->InverseTransformVector(v->TransformVector(shiftInParent));
    Vector2 p = c->anchoredPosition();
    p[axis] += Vector2(shiftInParent)[axis];
    // Set directly and not through SetContentAnchoredPosition, which would hold back a
    // switched-off axis.
    c->SetAnchoredPosition(p);
    // Leftover speed would carry the content away from the position just set.
    velocity_[axis] = 0;
    UpdateBounds();
}

}  // namespace engine
