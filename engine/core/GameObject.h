#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeMacros.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Transform;
class SceneData;
class TypeInfo;

namespace detail {
// True when T declares its own type (LUMORA_OBJECT): a class that does not inherits its base's
// GetType, whose answer then also covers plain instances of the base.
template <class T>
concept DeclaresOwnType = requires { &T::GetType; } &&
                          std::is_same_v<decltype(&T::GetType), const TypeInfo& (T::*)() const>;
}  // namespace detail

// A node of the scene tree. Scenes own their root objects, objects own their children and
// components; everything else refers to them through Ref<T>.
class GameObject final : public Object {
    LUMORA_OBJECT(GameObject, Object)
public:
    // Creates an object as the last child of `parent`, or as a root of the active scene.
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    // Same, with a rect transform in place of the plain one (UI objects).
    static GameObject* CreateUI(std::string name = "New Game Object", Transform* parent = nullptr);

    // A root outside every scene, owned by the caller: templates and objects being built. It
    // never wakes until it is copied (Instantiate) or adopted by a scene.
    static std::unique_ptr<GameObject> CreateLoose(std::string name, bool rect = false);
    // A child of any object, loose or not.
    static GameObject* CreateChildOfLoose(std::string name, GameObject& parent, bool rect = false);

    ~GameObject() override;


    [[nodiscard]] Transform* transform() const noexcept { return transform_; }

    [[nodiscard]] bool activeSelf() const noexcept { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
    void SetActive(bool value);

    [[nodiscard]] const std::string& tag() const noexcept { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return tag_ == tag; }
    [[nodiscard]] int layer() const noexcept { return layer_; }
    void SetLayer(int layer) noexcept { layer_ = layer; }

    // How often anything in this object's tree (from its root down) moved, resized or turned.
    [[nodiscard]] std::uint64_t treeMoves() const noexcept { return TreeRoot().subtreeMoves_; }
    // The same for this object and what lies below it.
    [[nodiscard]] std::uint64_t subtreeMoves() const noexcept { return subtreeMoves_; }
    // Only what lies below it: a pass over the children's placement (a layout, a raycast
    // index) keeps its answer while the object itself moves.
    [[nodiscard]] std::uint64_t descendantMoves() const noexcept { return subtreeMoves_ - ownMoves_; }
    // Counted on the object and on each of its parents, so that every subtree knows its own.
    void NoteTreeMoved() noexcept {
        ++ownMoves_;
        for (GameObject* g = this; g; g = g->parent_) ++g->subtreeMoves_;
    }

    // The scene this object's root lives in; null for templates and other loose objects.
    [[nodiscard]] SceneData* scene() const noexcept { return scene_; }

    // Adds a component. Adding a transform type replaces the object's transform.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponentInstance(std::make_unique<T>()));
    }
    Component* AddComponent(const TypeInfo& type);
    Component* AddComponentInstance(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !IsRemoved(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !IsRemoved(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    [[nodiscard]] Component* GetComponent(const TypeInfo& type) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return components_; }
    // Room for this many components and children, for an object built from a known list.
    void Reserve(std::size_t components, std::size_t children);

    // Hierarchy (the transform exposes the same through its own API).
    [[nodiscard]] GameObject* parent() const noexcept { return parent_; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& Children() const noexcept { return children_; }
    void SetParent(GameObject* newParent, int siblingIndex = -1);
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // Objects that never activate: templates held by the resources cache, objects being built.
    [[nodiscard]] bool IsDormant() const noexcept;
    // Destroyed and waiting for the end of the frame; searches skip it.
    [[nodiscard]] bool IsBeingDestroyed() const noexcept { return destroying_; }

private:
    friend class Runtime;
    friend class Component;
    friend class Transform;
    friend class SceneData;
    explicit GameObject(std::string name);
    static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

    [[nodiscard]] static bool IsRemoved(const Component* c) noexcept;
    // The engine's own type test where T declares its type, a cast for interfaces and for
    // classes that inherit their base's type; components wake, start and look each other up
    // through here, where a failed cast costs a string compare per base.
    template <class T, class C>
    static T* ComponentAs(C* c) {
        if constexpr (detail::DeclaresOwnType<T>) {
            const Object* o = c;
            return o && o->GetType().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    void RefreshActive(bool parentActive);
    void Activate();
    void Deactivate();
    void SetSceneRecursive(SceneData* scene);
    std::unique_ptr<GameObject> DetachFromOwner();
    static void Attach(std::unique_ptr<GameObject> owned, GameObject* newParent, SceneData* scene, int siblingIndex);
    [[nodiscard]] bool ParentActive() const noexcept;

    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    SceneData* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    std::uint64_t subtreeMoves_ = 0;
    std::uint64_t ownMoves_ = 0;

    [[nodiscard]] const GameObject& TreeRoot() const noexcept {
        const GameObject* go = this;
        while (go->parent_) go = go->parent_;
        return *go;
    }
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !IsDormant()) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (const auto& child : children_) {
        if (!includeInactive && !child->activeSelf_) continue;
        if (auto* c = child->GetComponentInChildren<T>(includeInactive)) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeSelf_) return out;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (const auto& child : children_)
        for (T* c : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (auto* c = g->GetComponent<T>()) return c;
    return nullptr;
}

namespace detail {
void ForEachGameObject(const std::function<bool(GameObject&)>& visit, bool includeInactive);
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    detail::ForEachGameObject([&found](GameObject& go) {
        for (const auto& c : go.Components())
            if (auto* t = dynamic_cast<T*>(c.get())) { found = t; return false; }
        return true;
    }, includeInactive);
    return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    detail::ForEachGameObject([&out](GameObject& go) {
        for (const auto& c : go.Components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return true;
    }, includeInactive);
    return out;
}

}  // namespace engine
