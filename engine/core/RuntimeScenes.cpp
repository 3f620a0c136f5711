/*
 * Takes objects, components and whole scenes from creation to removal on behalf of the world.
 * Scenes are owned by a map from handle to scene data, while a separate list keeps the loaded ones
 * in load order for walks and unloading. Ordinary destruction is queued with a due time; immediate
 * destruction and scene unloading run callbacks, release handles and free memory within the call.
 * Because callbacks can change the lists being walked, loops here work on a snapshot or read the
 * size again on each turn. A scene must be marked loaded before it can become active.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

// Lifetimes in the world: destruction of objects and components, the persistent scene, walks
// over the live objects, and the scenes' creation, building, loading and unloading.
namespace engine {


// ---------------------------------------------------------------------------------------------
// Objects

void Runtime::Destroy(Object* target, float delay) {
    if (!target) return;
    // Only a delay of exactly zero marks the target here; otherwise it is left as it is and merely
    // queued.
    if (!delay) {
        target->destroyRequested_ = true;
        // The whole tree leaves the update passes now; OnDisable still comes at the end of the frame.
        auto mark = [this](auto& self, GameObject& go) -> void {
            for (auto& c : go.Components()) {
                static_cast<Object*>(c.get())->destroyRequested_ = true;
                OnComponentDisabled(*c);
            }
            for (auto& ch : go.Children()) self(self, *ch);
        };
        if (auto* go = dynamic_cast<GameObject*>(target)) mark(mark, *go);
        else if (auto* c = dynamic_cast<Component*>(target)) OnComponentDisabled(*c);
    }
    // Due times are measured on time_, not unscaledTime_: at time_ 10 a delay of 2.5 gives 12.5,
    // and a negative delay counts as 0.
    destroys_.push_back(PendingDestroy{Ref<Object>(target), time_ + std::max(0.0f, delay)});
}

void Runtime::DestroyImmediate(Object* target) {
    if (target) DestroyNow(target);
}

void Runtime::DestroyNow(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        DestroyGameObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        // A game object's transform must last as long as the object, since copying takes component
        // 0 to be the transform and reads its position.
        if (c->gameObject() && c == c->gameObject()->transform()) {
            Log::Error("Destroying the transform component is not permitted; destroy the game object instead.", c);
            return;
        }
        DestroyComponentNow(c);
    } else {
        Log::Warning("Destroy called on an object that is neither a game object nor a component", target);
    }
}

namespace {
void MarkDestroying(GameObject* go, std::vector<GameObject*>& order) {
    order.push_back(go);
    for (auto& ch : go->Children()) MarkDestroying(ch.get(), order);
}
}  // namespace

void Runtime::DestroyGameObjectNow(GameObject* go) {
    // A callback below may ask again for this object or for one of its children; the whole tree is
    // flagged before any callback runs, so such a call returns here.
    if (go->destroying_) return;
    std::vector<GameObject*> tree;
    MarkDestroying(go, tree);
    for (GameObject* g : tree) g->destroying_ = true;
    // OnDisable of everything that was enabled (parents first), routines stopped.
    if (go->activeInHierarchy_) go->RefreshActive(false);
    // OnDestroy of everything that woke, parents first.
    for (GameObject* g : tree) {
        NotifyObjectDeactivated(*g);
        // Walked by index with the size read each time, because OnDestroy may add components and
        // an iterator would not survive the list growing.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->IsRemoved()) continue;
            c->state_ = ComponentState::Destroyed;
            OnComponentRemoved(*c);
            if (c->woke_) Guarded([c] { c->OnDestroy(); }, "OnDestroy", c);
            c->RunDestroyCallbacks();
        }
    }
    // Handles go only after every OnDestroy in the tree has run, so those callbacks can still
    // reach one another's objects, and before any memory is freed.
    for (GameObject* g : tree) g->ReleaseHandles();
    for (GameObject* g : tree)
        for (auto& c : g->components_) c->ReleaseHandles();
    // Taking ownership out of the parent or scene first means the destructors run when that list
    // no longer holds the object. The children are freed with it.
    std::unique_ptr<GameObject> owned = go->DetachFromOwner();
    owned.reset();
}

void Runtime::DestroyComponentNow(Component* c) {
    if (c->IsRemoved()) return;
    GameObject* go = c->gameObject();
    // Disabling comes before the state changes to Destroyed, and the watchers hear of the
    // component while it is still intact.
    c->Disable();
    for (size_t i = 0; i < watchers_.size(); ++i) watchers_[i]->ComponentDestroyed(*c);
    c->state_ = ComponentState::Destroyed;
    OnComponentRemoved(*c);
    if (c->woke_) Guarded([c] { c->OnDestroy(); }, "OnDestroy", c);
    c->RunDestroyCallbacks();
    // As for a whole object: from here no handle reaches it, so nothing that its destructors
    // set off finds a component half taken apart.
    c->ReleaseHandles();
    if (!go) return;
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Moved out before the erase, so that the destructor runs last, against a component
            // list that is already consistent.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            SceneStamp::Bump();
            owned.reset();
            return;
        }
}

void Runtime::DontDestroyOnLoad(Object* target) {
    GameObject* go = dynamic_cast<GameObject*>(target);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(target)) go = c->gameObject();
    // The whole tree moves, starting from its topmost parent: asking for a grandchild keeps its
    // grandparent too.
    if (!go) return;
    while (go->parent_) go = go->parent_;
    if (go->scene_ == persistent_.get()) return;
    if (!go->scene_) {
        Log::Warning("DontDestroyOnLoad only works for objects in a scene", go);
        return;
    }
    std::unique_ptr<GameObject> owned = go->DetachFromOwner();
    if (owned) GameObject::Attach(std::move(owned), nullptr, persistent_.get(), -1);
}

namespace {
// Depth first, parents before children; false once the visit asked to stop.
bool WalkObjects(GameObject& go, const std::function<bool(GameObject&)>& visit, bool includeInactive) {
    // An inactive object hides its entire subtree from this walk, but returning true lets the
    // siblings go on.
    if (!includeInactive && !go.activeInHierarchy()) return true;
    if (go.IsBeingDestroyed()) return true;
    if (!visit(go)) return false;
    for (size_t i = 0; i < go.Children().size(); ++i)
        if (!WalkObjects(*go.Children()[i], visit, includeInactive)) return false;
    return true;
}
}  // namespace

// Allocates nothing, so that a type search in a frame costs no heap work.
void Runtime::ForEachGameObject(const std::function<bool(GameObject&)>& visit, bool includeInactive) const {
    // One turn more than there are loaded scenes: with two loaded, k = 0 and 1 visit those and k =
    // 2 visits the persistent scene.
    for (size_t k = 0; k <= loadedOrder_.size(); ++k) {
        SceneData* s = k < loadedOrder_.size() ? loadedOrder_[k] : persistent_.get();
        if (!s || !s->live_) continue;
        for (size_t i = 0; i < s->roots_.size(); ++i)
            if (!WalkObjects(*s->roots_[i], visit, includeInactive)) return;
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes

SceneData* Runtime::FindScene(int handle) const {
    // -1 cannot clash with a created scene, as CreateScene counts up from 1. Handle 0 is never
    // given out either and stands for no scene in SetActiveScene.
    if (handle == -1) return persistent_.get();
    auto it = scenes_.find(handle);
    return it == scenes_.end() ? nullptr : it->second.get();
}

SceneData& Runtime::TargetSceneForNewObject() {
    // The scene being built comes first, so what a builder makes lands in it even while another
    // scene is active.
    if (building_) return *building_;
    if (active_) return *active_;
    // With no scene at all, one is made on the spot and becomes active directly, without raising
    // the scene events.
    SceneData* s = CreateScene("Untitled", -1);
    s->loaded_ = true;
    s->live_ = true;
    loadedOrder_.push_back(s);
    active_ = s;
    return *s;
}

bool Runtime::SetActiveScene(SceneData* scene) {
    if (!scene || !scene->loaded_ || scene->persistent_) return false;
    if (scene == active_) return true;
    Scene before(active_ ? active_->handle_ : 0);
    // Set before the event, so listeners that read the active scene already see the new one.
    active_ = scene;
    activeSceneChanged_.Invoke(before, Scene(scene->handle_));
    return true;
}

SceneData* Runtime::CreateScene(const std::string& name, int buildIndex) {
    int h = ++nextSceneHandle_;
    auto s = std::make_unique<SceneData>(h, name, buildIndex);
    SceneData* raw = s.get();
    scenes_[h] = std::move(s);
    return raw;
}

int Runtime::BuildIndexOf(std::string_view name) const {
    // When a name is listed twice, the first index wins.
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

bool Runtime::BuildScene(SceneData* scene) {
    // Kept and put back afterwards, so that a build started inside another returns new objects to
    // the outer scene.
    SceneData* previous = building_;
    building_ = scene;
    // Stays false unless a builder or the scene source reports success, so having neither counts
    // as a failed build. A builder registered under the name takes precedence over the source.
    bool ok = false;
    auto it = builders_.find(scene->name_);
    Guarded(
        [&] {
            if (it != builders_.end()) ok = it->second(Scene(scene->handle_));
            else if (sceneSource_) ok = sceneSource_(scene->name_, Scene(scene->handle_));
            else Log::Error("Scene '" + scene->name_ + "' has no builder and no scene source");
        },
        "A scene builder", nullptr);
    building_ = previous;
    return ok;
}

void Runtime::ActivateLoadedScene(SceneData* scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // A copy, because UnloadSceneNow erases from loadedOrder_. The old scenes go before the
        // new one is built, so a failed build does not bring them back.
        auto loaded = loadedOrder_;
        for (SceneData* s : loaded) UnloadSceneNow(s);
    }
    if (!BuildScene(scene)) {
        Log::Error("Scene '" + scene->name_ + "' could not be built");
        ++sceneBuildFailures_;
        scene->roots_.clear();
        scenes_.erase(scene->handle_);
        return;
    }
    // Both flags precede the waking of the roots: SetActiveScene refuses a scene that is not
    // loaded, and ForEachGameObject skips one that is not live.
    scene->loaded_ = true;
    scene->live_ = true;
    loadedOrder_.push_back(scene);
    if (mode == LoadSceneMode::Single || !active_) SetActiveScene(scene);
    // Waking runs game code that may add or move roots, hence the copy; a root that has since
    // changed scene or gained a parent is passed over.
    std::vector<GameObject*> roots;
    for (auto& r : scene->roots_) roots.push_back(r.get());
    for (GameObject* r : roots)
        if (r->scene_ == scene && !r->parent_) r->RefreshActive(true);
    // Raised after the roots have been activated, and after any change of active scene.
    sceneLoaded_.Invoke(Scene(scene->handle_), mode);
}

void Runtime::UnloadSceneNow(SceneData* scene) {
    if (!scene || !scene->loaded_ || scene->persistent_) return;
    std::vector<GameObject*> roots;
    for (auto& r : scene->roots_) roots.push_back(r.get());
    for (GameObject* r : roots) DestroyGameObjectNow(r);
    scene->roots_.clear();
    scene->loaded_ = false;
    scene->live_ = false;
    loadedOrder_.erase(std::remove(loadedOrder_.begin(), loadedOrder_.end(), scene), loadedOrder_.end());
    int handle = scene->handle_;
    // The earliest loaded scene left takes over. If scenes 1 (active) and 2 are replaced by a
    // Single load of 3, listeners hear 0 to 2, then 0 to 3, since active_ is cleared before each
    // change.
    if (active_ == scene) {
        active_ = nullptr;
        if (!loadedOrder_.empty()) SetActiveScene(loadedOrder_.front());
    }
    // The scene data is still in the map during this event, so its handle resolves, though to a
    // scene no longer marked loaded. The erase then frees it.
    if (!tearingDown_) sceneUnloaded_.Invoke(Scene(handle));
    scenes_.erase(handle);
}

void Runtime::DestroyAllScenes() {
    auto loaded = loadedOrder_;
    for (SceneData* s : loaded) UnloadSceneNow(s);
    // The persistent scene goes last and needs its own pass, because UnloadSceneNow refuses it.
    // Its data stays in place, emptied of roots.
    std::vector<GameObject*> roots;
    for (auto& r : persistent_->roots_) roots.push_back(r.get());
    for (GameObject* r : roots) DestroyGameObjectNow(r);
    persistent_->roots_.clear();
}

}  // namespace engine
