/*
 * Stores a pose relative to the parent and works out world values on demand by walking up the
 * chain that parent() reads from the game objects; no world value is cached here. World setters
 * convert into the parent's space and hand over to the local setters, which call NoteMoved() when
 * the value differs and then Changed(). Hierarchy calls pass through the owning GameObject and
 * fall back to null, 0 or no action without one.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/MathReflection.h"

namespace engine {

void Transform::NoteMoved() const {
    SceneStamp::BumpMove();
    if (GameObject* go = gameObject()) go->NoteTreeMoved();
}

LUMORA_DEFINE_TYPE(Transform, "engine.Transform") {
    t.Field("localPosition", &Transform::localPosition_);
    t.Field("localRotation", &Transform::localRotation_);
    t.Field("localScale", &Transform::localScale_);
}

// Scales, rotates, then translates, and passes the result up as a point in the parent's space.
// With scale 2, no rotation and position (1,0,0), the point (3,0,0) becomes (7,0,0).
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
    Transform* par = parent();
    return par ? par->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse: the outermost ancestor first, then this translation, rotation
// and scale. For the same pose, (7,0,0) gives (7-1)/2 = 3 on x.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* par = parent();
    Vector3 inParent = par ? par->InverseTransformPoint(world) : world;
    Vector3 v = localRotation_.Inverse() * (inParent - localPosition_);
    // An axis scaled to 0 has no inverse; it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 v) const {
    // Subtracting the image of the origin cancels every translation in the chain and leaves
    // rotation and scale.
    return TransformPoint(v) - TransformPoint(Vector3::zero());
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    return InverseTransformPoint(v) - InverseTransformPoint(Vector3::zero());
}

Vector3 Transform::position() const {
    Transform* par = parent();
    return par ? par->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    Transform* par = parent();
    return par ? par->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    Transform* par = parent();
    // World rotation is parent * local, so the parent's inverse must be multiplied on the left.
    SetLocalRotation(par ? par->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    Transform* par = parent();
    // Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled parent it
    // only approximates the true world scale.
    return par ? Vector3::Scale(par->lossyScale(), localScale_) : localScale_;
}

Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go && go->parent() ? go->parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (!go) return;
    // Read before the object is re-parented, because these values depend on the old parent chain.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    go->SetParent(newParent ? newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 becomes a local 3; under a parent scale of
        // 0 the 6 is kept as the local value.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)});
    }
}

int Transform::childCount() const {
    GameObject* go = gameObject();
    return go ? static_cast<int>(go->Children().size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* go = gameObject();
    if (!go || index < 0 || index >= static_cast<int>(go->Children().size())) return nullptr;
    return go->Children()[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const { return gameObject() ? gameObject()->GetSiblingIndex() : 0; }
void Transform::SetSiblingIndex(int index) {
    if (gameObject()) gameObject()->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    if (gameObject()) gameObject()->SetSiblingIndex(1 << 30);
}

// "Panel/Button" looks for a child "Panel", then for "Button" among its children. The first match
// at each level is final: if that "Panel" has no "Button", the result is null even when a later
// sibling "Panel" has one. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (int i = 0; i < cur->childCount(); ++i) {
            Transform* c = cur->GetChild(i);
            if (c->gameObject()->GetName() == part) {
                next = c;
                break;
            }
        }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself; a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

void Transform::CopyPose(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    // One notification covers all three fields, which are written directly and not through the
    // setters.
    Changed();
}

}  // namespace engine
