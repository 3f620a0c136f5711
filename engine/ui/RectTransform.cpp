/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position
 * inside the parent's rectangle. The rectangle is worked out anew at each call through the chain
 * of rect parents, while the local position is stored and must be synced after a change. Setters
 * therefore note a move if the value differs, store it, then sync. Changed works the other way,
 * from a local position back to the anchored one.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathReflection.h"
#include "engine/core/Reflection.h"

namespace engine {

LUMORA_DEFINE_TYPE(RectTransform, "engine.RectTransform") {
    t.Field("anchorMin", &RectTransform::anchorMin_);
    t.Field("anchorMax", &RectTransform::anchorMax_);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    t.Field("sizeDelta", &RectTransform::sizeDelta_);
    t.Field("pivot", &RectTransform::pivot_);
}

namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

Rect RectTransform::RectIn(const Rect& parent) const noexcept {
    // Anchors 0 and 1 in a parent 400 wide with a delta of -20 give a width of 380; equal anchors
    // give the delta itself.
    Vector2 size{(anchorMax_.x - anchorMin_.x) * parent.width + sizeDelta_.x,
                 (anchorMax_.y - anchorMin_.y) * parent.height + sizeDelta_.y};
    // The pivot is the local origin, so a width of 380 with pivot 0.5 starts at x = -190.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::LocalPositionIn(const Rect& parent) const noexcept {
    // The pivot also picks the reference point between the anchors: halfway for 0.5.
    Vector2 anchorPoint = Lerp2(anchorMin_, anchorMax_, pivot_);
    return {parent.x + anchorPoint.x * parent.width + anchoredPosition_.x,
            parent.y + anchorPoint.y * parent.height + anchoredPosition_.y};
}

namespace {
// A flag, not a type walk: this runs for every ancestor of every rect on every sync.
RectTransform* AsRect(Transform* t) { return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr; }
}  // namespace

Rect RectTransform::ParentRect() const {
    if (auto* p = AsRect(parent())) return p->rect();
    // Under a parent that is not a rect transform the anchors add nothing, and the size is the
    // delta alone.
    return {};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Vector2 RectTransform::AnchorReference() const {
    Rect parent = ParentRect();
    Vector2 anchorPoint = Lerp2(anchorMin_, anchorMax_, pivot_);
    return {parent.x + anchorPoint.x * parent.width, parent.y + anchorPoint.y * parent.height};
}

void RectTransform::SyncSelf(const Rect& parentRect) {
    Vector2 p = LocalPositionIn(parentRect);
    localPosition_.x = p.x;
    localPosition_.y = p.y;
    // Remembered so that Changed can tell a position written here from one set directly.
    syncedLocal_ = p;
}

void RectTransform::SyncChildrenIn(const Rect& mine) {
    GameObject* go = gameObject();
    if (!go) return;
    for (const auto& child : go->Children())
        if (auto* rt = AsRect(child->transform())) {
            rt->SyncSelf(mine);
            // Hands each child's rectangle down, so that no descendant has to climb its ancestors
            // again.
            rt->SyncChildrenIn(rt->RectIn(mine));
        }
}

void RectTransform::SyncLocalPositions() {
    // The parent's rectangle once: each reading walks every ancestor.
    const Rect parent = ParentRect();
    SyncSelf(parent);
    if (gameObject()) SyncChildrenIn(RectIn(parent));
}

void RectTransform::Awake() { SyncLocalPositions(); }
void RectTransform::ParentChanged() { SyncLocalPositions(); }

void RectTransform::Changed() {
    Vector2 local{localPosition_.x, localPosition_.y};
    if (local == syncedLocal_) return;
    // Solves LocalPositionIn for the anchored position, so the object stays where it was put.
    anchoredPosition_ = local - AnchorReference();
    syncedLocal_ = local;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v != anchorMin_) NoteMoved();
    anchorMin_ = v;
    SyncLocalPositions();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v != anchorMax_) NoteMoved();
    anchorMax_ = v;
    SyncLocalPositions();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (v != anchoredPosition_) NoteMoved();
    anchoredPosition_ = v;
    // The anchored position does not enter the rectangle, so the children's local positions still
    // hold.
    SyncSelf(ParentRect());
}
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    // Only z is checked here; SetAnchoredPosition notes a move in x or y.
    if (v.z != localPosition_.z) NoteMoved();
    localPosition_.z = v.z;
    SetAnchoredPosition({v.x, v.y});
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v != sizeDelta_) NoteMoved();
    sizeDelta_ = v;
    SyncLocalPositions();
}
void RectTransform::SetPivot(Vector2 v) {
    if (v != pivot_) NoteMoved();
    pivot_ = v;
    SyncLocalPositions();
}

Vector2 RectTransform::offsetMin() const noexcept {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const noexcept {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 change = v - offsetMin();
    if (change != Vector2{}) NoteMoved();
    // Moves the lower-left corner and leaves the upper-right one in place. With delta 100, pivot
    // 0.5 and position 0, changing the offset from -50 to -30 gives delta 80 and position 10, so
    // the other offset is still 50.
    sizeDelta_ -= change;
    anchoredPosition_ += Vector2::Scale(change, Vector2::one() - pivot_);
    SyncLocalPositions();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 change = v - offsetMax();
    if (change != Vector2{}) NoteMoved();
    sizeDelta_ += change;
    // The position takes the pivot's share here, which holds the lower-left corner still.
    anchoredPosition_ += Vector2::Scale(change, pivot_);
    SyncLocalPositions();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Rect parent = ParentRect();
    float parentSize = i == 0 ? parent.width : parent.height;
    Vector2 d = sizeDelta_;
    // To be 100 wide with anchors spanning half of a parent 400 wide, the delta must be 100 - 200
    // = -100.
    d[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(d);
}

void RectTransform::GetLocalCorners(Vector3 (&c)[4]) const {
    Rect r = rect();
    // Clockwise from the lower left; callers that index the corners rely on this order.
    c[0] = {r.xMin(), r.yMin(), 0};
    c[1] = {r.xMin(), r.yMax(), 0};
    c[2] = {r.xMax(), r.yMax(), 0};
    c[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 (&c)[4]) const {
    GetLocalCorners(c);
    for (auto& p : c) p = TransformPoint(p);
}

}  // namespace engine
