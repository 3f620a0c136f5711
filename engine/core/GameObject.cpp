/*
 * Builds the object tree and keeps each object's effective activity in step with it. A parent owns
 * its children, a scene owns its roots, and an object owns its components, with the transform in
 * slot 0. Creation, re-parenting and SetActive all end in RefreshActive, which compares the wanted
 * state with the stored one and, on a change, wakes or disables components and then walks down to
 * the children. Links to parent and scene must be set before that call, because the result depends
 * on them and callbacks may run inside it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace engine {

LUMORA_DEFINE_TYPE(GameObject, "engine.GameObject") {}

GameObject::GameObject(std::string name) {
    name_ = std::move(name);
    // A transform and the few components most objects carry, in one block from the start.
    components_.reserve(4);
}

void GameObject::Reserve(std::size_t components, std::size_t children) {
    components_.reserve(components);
    children_.reserve(children);
}

GameObject::~GameObject() {
    SceneStamp::Bump();
    // Children go before components so that nothing below points at a freed transform.
    children_.clear();
    components_.clear();
}

bool GameObject::IsRemoved(const Component* c) noexcept { return c->IsRemoved(); }

// Without a live scene an object stays inactive whatever its own flag says, which is what keeps
// loose trees from waking.
bool GameObject::IsDormant() const noexcept { return scene_ == nullptr || !scene_->live_; }

bool GameObject::ParentActive() const noexcept { return parent_ ? parent_->activeInHierarchy_ : true; }

namespace {
// The rect type, looked up by name once it is registered (core cannot name the UI layer).
const TypeInfo* RectType() {
    // Filled by the first lookup that succeeds. A failed lookup is not stored, so a type
    // registered later is still found.
    static std::atomic<const TypeInfo*> found{nullptr};
    const TypeInfo* t = found.load(std::memory_order_acquire);
    if (!t) {
        t = TypeRegistry::Find("engine.RectTransform");
        if (t) found.store(t, std::memory_order_release);
    }
    return t;
}

// Falls back to a plain transform when the rect type is not registered or cannot be created. The
// cast relies on the registered type deriving from Transform.
std::unique_ptr<Transform> MakeTransform(bool rect) {
    if (rect) {
        if (const TypeInfo* t = RectType())
            if (auto c = t->CreateComponent())
                return std::unique_ptr<Transform>(static_cast<Transform*>(c.release()));
    }
    return std::make_unique<Transform>();
}
}  // namespace

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith(std::move(name), parent, MakeTransform(false));
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return CreateWith(std::move(name), parent, MakeTransform(true));
}

GameObject* GameObject::CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    auto& rt = Runtime::Current();
    // The transform is wired by hand rather than through AddComponentInstance, so it does not wake
    // until the object has its place in the tree.
    transform->gameObject_ = go;
    transform->createdFrame_ = rt.frameCount();
    go->transform_ = transform.get();
    go->components_.push_back(std::move(transform));
    if (parent && parent->gameObject()) {
        GameObject* p = parent->gameObject();
        go->parent_ = p;
        go->scene_ = p->scene_;
        p->children_.push_back(std::move(owned));
    } else {
        // Reached without a parent, or with a transform that belongs to no object: the new object
        // becomes a root.
        SceneData& scene = rt.TargetSceneForNewObject();
        go->scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
    }
    go->RefreshActive(go->ParentActive());
    return go;
}

// Makes a root with no scene and no parent. The caller holds the only ownership, and with no scene
// the object is dormant.
std::unique_ptr<GameObject> GameObject::CreateLoose(std::string name, bool rect) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    auto transform = MakeTransform(rect);
    transform->gameObject_ = owned.get();
    owned->transform_ = transform.get();
    owned->components_.push_back(std::move(transform));
    return owned;
}

GameObject* GameObject::CreateChildOfLoose(std::string name, GameObject& parent, bool rect) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    auto transform = MakeTransform(rect);
    GameObject* go = owned.get();
    transform->gameObject_ = go;
    go->transform_ = transform.get();
    go->components_.push_back(std::move(transform));
    go->parent_ = &parent;
    // Takes the parent's scene, which is null under a loose root, so the refresh below leaves such
    // a child asleep.
    go->scene_ = parent.scene_;
    parent.children_.push_back(std::move(owned));
    go->RefreshActive(go->ParentActive());
    return go;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    auto c = type.CreateComponent();
    if (!c) {
        Log::Error("Cannot add component of type " + type.FullName() + " to " + ToString());
        return nullptr;
    }
    return AddComponentInstance(std::move(c));
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* c = component.get();
    c->gameObject_ = this;
    SceneStamp::Bump();
    if (auto* rt = Runtime::TryCurrent()) c->createdFrame_ = rt->frameCount();
    // The engine's own type test: every component of every loaded object passes here.
    if (c->GetType().IsA(Transform::StaticType())) {
        auto* t = static_cast<Transform*>(c);
        // A new transform replaces the old one in place, keeping its pose.
        if (transform_) t->CopyPose(*transform_);
        // Slot 0 is replaced, not appended to, so the transform keeps its place. The old one is
        // held until this function returns, past the wake of its successor.
        std::unique_ptr<Component> old = std::move(components_[0]);
        components_[0] = std::move(component);
        transform_ = t;
        if (activeInHierarchy_) c->WakeAndEnable();
        return c;
    }
    components_.push_back(std::move(component));
    // On an inactive object the component stays in Created and wakes when Activate reaches it.
    if (activeInHierarchy_) c->WakeAndEnable();
    return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->IsRemoved() && c->GetType().IsA(type)) return c.get();
    return nullptr;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActive(ParentActive());
}

// Only a change goes further down. Under a parent that becomes active, a child with activeSelf_
// false computes false, matches its stored false and returns, so its whole subtree is left alone.
void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !IsDormant() && !destroying_;
    if (now == activeInHierarchy_) return;
    // Stored before any callback runs, so a nested SetActive compares against the new state.
    activeInHierarchy_ = now;
    SceneStamp::Bump();
    if (now) Activate();
    else Deactivate();
}

void GameObject::Activate() {
    // The count is fixed up front: a component added by a callback is woken by
    // AddComponentInstance, since the object already counts as active. The second bound covers a
    // list that shrinks meanwhile.
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        // A callback may have deactivated this object, and the nested Deactivate has then done its
        // work, so waking more components would undo it.
        if (!activeInHierarchy_) return;
        components_[i]->WakeAndEnable();
    }
    // Walks a copy, because callbacks may add or move children and so change the list. The parent
    // check below skips a child that was moved elsewhere.
    std::vector<GameObject*> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.push_back(ch.get());
    for (GameObject* ch : kids) {
        if (!activeInHierarchy_) return;
        if (ch->parent_ == this) ch->RefreshActive(true);
    }
}

// Disables this object's own components first, then tells the runtime, then goes to the children,
// so a parent's OnDisable runs before those of its descendants.
void GameObject::Deactivate() {
    auto& rt = Runtime::Current();
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) components_[i]->Disable();
    rt.NotifyObjectDeactivated(*this);
    std::vector<GameObject*> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.push_back(ch.get());
    for (GameObject* ch : kids)
        if (ch->parent_ == this) ch->RefreshActive(false);
}

void GameObject::SetSceneRecursive(SceneData* scene) {
    scene_ = scene;
    for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

// Hands ownership to the caller and clears the parent link, but leaves scene_ as it was. Returns
// null for an object in neither list, such as a loose root.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_) list = &parent_->children_;
    else if (scene_) list = &scene_->roots_;
    if (!list) return nullptr;
    for (auto it = list->begin(); it != list->end(); ++it)
        if (it->get() == this) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list->erase(it);
            parent_ = nullptr;
            SceneStamp::Bump();
            return owned;
        }
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent, int siblingIndex) {
    // A negative index means "at the end", but under the same parent it changes nothing. An
    // explicit index goes on, and moves the object within its list.
    if (newParent == parent_ && siblingIndex < 0) return;
    // Starts at the new parent itself, so making an object its own child is refused too.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("Cannot make " + ToString() + " a child of its own descendant");
            return;
        }
    // Without a new parent the object becomes a root of the scene it is already in.
    SceneData* targetScene = newParent ? newParent->scene_ : scene_;
    std::unique_ptr<GameObject> owned = DetachFromOwner();
    if (!owned) {
        Log::Error("Cannot re-parent " + ToString() + ": it has no owner (a template?)");
        return;
    }
    Attach(std::move(owned), newParent, targetScene, siblingIndex);
}

void GameObject::Attach(std::unique_ptr<GameObject> owned, GameObject* newParent, SceneData* scene, int siblingIndex) {
    GameObject* go = owned.get();
    auto& list = newParent ? newParent->children_ : scene->roots_;
    // Counted after the object has left its old list. With three entries, index 1 inserts before
    // the second, while 5 and -1 both append at 3.
    size_t at = siblingIndex < 0 ? list.size() : std::min(list.size(), static_cast<size_t>(siblingIndex));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
    SceneStamp::Bump();
    go->parent_ = newParent;
    // The whole subtree gets the scene before the refresh, because activity depends on it at every
    // level.
    go->SetSceneRecursive(scene);
    if (go->transform_) go->transform_->ParentChanged();
    go->RefreshActive(go->ParentActive());
}

int GameObject::GetSiblingIndex() const {
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_) list = &parent_->children_;
    else if (scene_) list = &scene_->roots_;
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_) list = &parent_->children_;
    else if (scene_) list = &scene_->roots_;
    if (!list) return;
    int cur = GetSiblingIndex();
    int last = static_cast<int>(list->size()) - 1;
    // Out-of-range positions go to the nearest end: in a list of three, -4 becomes 0 and 9 becomes
    // 2.
    int to = std::clamp(index, 0, last);
    if (to == cur) return;
    SceneStamp::Bump();
    auto owned = std::move((*list)[static_cast<size_t>(cur)]);
    // Erasing first makes "to" the final position. Moving A to 2 in A, B, C leaves B, C, and
    // inserting at 2 gives B, C, A.
    list->erase(list->begin() + cur);
    list->insert(list->begin() + to, std::move(owned));
}

}  // namespace engine
