#pragma once
#include "engine/core/TypeMacros.h"
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneStamp.h"

namespace engine {

// Position, rotation and scale relative to the parent; the hierarchy API of the object.
class Transform : public Component {
    LUMORA_OBJECT(Transform, Component)
public:

    [[nodiscard]] Vector3 localPosition() const noexcept { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        if (p != localPosition_) NoteMoved();
        localPosition_ = p;
        Changed();
    }
    [[nodiscard]] Quaternion localRotation() const noexcept { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        if (q != localRotation_) NoteMoved();
        localRotation_ = q;
        Changed();
    }
    [[nodiscard]] Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    [[nodiscard]] Vector3 localScale() const noexcept { return localScale_; }
    void SetLocalScale(Vector3 s) {
        if (s != localScale_) NoteMoved();
        localScale_ = s;
        Changed();
    }

    [[nodiscard]] Vector3 position() const;
    // Bumps the scene stamp and the move count of this object's tree for a move, resize or turn.
    void NoteMoved() const;
    void SetPosition(Vector3 world);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(Quaternion world);
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    [[nodiscard]] Vector3 lossyScale() const;

    // Local point of this transform to world space, and back.
    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
    [[nodiscard]] Vector3 TransformVector(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformVector(Vector3 world) const;

    [[nodiscard]] Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const;
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name, or by a path of names ("Panel/Button").
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] Transform* root() const;
    [[nodiscard]] bool IsChildOf(const Transform* other) const;

    // Copies position, rotation and scale (used when a rect transform replaces a plain one).
    void CopyPose(const Transform& other);

    // A rect transform (or a type derived from one): a flag, since hierarchy walks ask it of
    // every ancestor.
    [[nodiscard]] bool IsRect() const noexcept { return isRect_; }

protected:
    friend class GameObject;
    // Called whenever a local value changes; rect transforms use it to mark layout dirty.
    virtual void Changed() {}
    // Called after the object moved under another parent (before it activates there); rect
    // transforms re-place themselves from their anchors in the new parent's rectangle.
    virtual void ParentChanged() {}

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    bool isRect_ = false;  // set by the rect transform's constructor
};

}  // namespace engine
