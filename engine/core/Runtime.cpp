#include "engine/core/Runtime.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
// The worlds alive, oldest first: when the current one goes, the newest of the rest takes over,
// whatever order the worlds end in. A list of worlds, not state of any.
std::vector<Runtime*>& LiveWorlds() {
    static std::vector<Runtime*> worlds;
    return worlds;
}
bool IsLive(const Runtime* world) {
    const auto& worlds = LiveWorlds();
    return std::find(worlds.begin(), worlds.end(), world) != worlds.end();
}

// Originals paired with their copies: the pairs in the order they were made, and an
// open-addressed index over them by original, so that building it sorts nothing and a lookup
// is a probe or two.
class CloneMap {
public:
    void Reset(std::size_t expected) {
        entries_.clear();
        entries_.reserve(expected);
        Rehash(expected);
    }
    void Add(const Object* original, Object* copy) {
        if ((entries_.size() + 1) * 2 > slots_.size()) Rehash(entries_.size() + 1);
        entries_.emplace_back(original, copy);
        Place(original, static_cast<std::uint32_t>(entries_.size()));
    }
    [[nodiscard]] Object* Find(const Object* original) const noexcept {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Slot(original);; i = (i + 1) & mask) {
            const std::uint32_t at = slots_[i];
            if (!at) return nullptr;
            if (entries_[at - 1].first == original) return entries_[at - 1].second;
        }
    }
    [[nodiscard]] const std::vector<std::pair<const Object*, Object*>>& Entries() const noexcept { return entries_; }

private:
    // Fibonacci hashing: the top bits of the product spread pointers that differ only low down.
    [[nodiscard]] std::size_t Slot(const Object* p) const noexcept {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)) *
                                         0x9E3779B97F4A7C15ull) >> shift_);
    }
    void Place(const Object* original, std::uint32_t index) noexcept {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Slot(original);; i = (i + 1) & mask)
            if (!slots_[i]) {
                slots_[i] = index;
                return;
            }
    }
    // At most half full, so that every probe ends soon at an empty slot.
    void Rehash(std::size_t count) {
        std::size_t capacity = 16;
        shift_ = 60;
        while (capacity < count * 2) {
            capacity *= 2;
            --shift_;
        }
        slots_.assign(capacity, 0);
        for (std::size_t i = 0; i < entries_.size(); ++i) Place(entries_[i].first, static_cast<std::uint32_t>(i + 1));
    }

    std::vector<std::pair<const Object*, Object*>> entries_;
    std::vector<std::uint32_t> slots_;  // 1 + index into entries_, 0 for empty
    int shift_ = 60;
};

std::vector<Runtime::ModuleMaker>& BornMakers() {
    static std::vector<Runtime::ModuleMaker> makers;
    return makers;
}

class MapClone final : public CloneContext {
public:
    explicit MapClone(const CloneMap& m) : map_(m) {}
    Object* Remap(Object* original) const override {
        if (!original) return nullptr;
        Object* copy = map_.Find(original);
        return copy ? copy : original;
    }

private:
    const CloneMap& map_;
};
}  // namespace

struct Runtime::CloneScratch {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
};

// ---------------------------------------------------------------------------------------------
// Construction

Runtime::Runtime(std::unique_ptr<Clock> clock) : clock_(clock ? std::move(clock) : std::make_unique<ManualClock>()) {
    static unsigned long long worlds = 0;  // a counter of worlds, not state of any
    serial_ = ++worlds;
    LiveWorlds().push_back(this);
    g_current = this;
    persistent_ = std::make_unique<SceneData>(-1, "DontDestroyOnLoad", -1);
    persistent_->loaded_ = true;
    persistent_->live_ = true;
    persistent_->persistent_ = true;
    updateList_.reserve(1024);
    startList_.reserve(1024);
    for (ModuleMaker make : BornMakers()) born_.push_back(make(*this));
}

size_t Runtime::AddBornModule(ModuleMaker make) {
    BornMakers().push_back(make);
    return BornMakers().size() - 1;
}

RuntimeModule& Runtime::BornModule(size_t slot) {
    // Only a world made while static initialisers still run can miss a slot; the start-up thread
    // is the only one then, so it is safe to make the rest here.
    while (born_.size() <= slot && born_.size() < BornMakers().size()) born_.push_back(BornMakers()[born_.size()](*this));
    return *born_[slot];
}

Runtime::~Runtime() {
    Runtime* before = g_current;
    tearingDown_ = true;
    g_current = this;
    DestroyAllScenes();
    // By index, newest first: a module may still be made while the others are told or destroyed
    // (a destructor that reads a preference), and it is then told and destroyed in its turn.
    for (size_t i = moduleOrder_.size(); i-- > 0;) modules_[moduleOrder_[i]]->WorldEnding();
    for (auto it = born_.rbegin(); it != born_.rend(); ++it) (*it)->WorldEnding();
    operations_.clear();
    endOfFrame_.clear();
    while (!moduleOrder_.empty()) {
        auto key = moduleOrder_.back();
        moduleOrder_.pop_back();
        auto module = std::move(modules_[key]);
        modules_.erase(key);
        module.reset();
    }
    // Made first, gone last: other modules may still post to the main thread as they go.
    while (!born_.empty()) born_.pop_back();
    slots_.clear();
    auto& worlds = LiveWorlds();
    worlds.erase(std::find(worlds.begin(), worlds.end(), this));
    if (before && before != this && IsLive(before)) g_current = before;
    else g_current = worlds.empty() ? nullptr : worlds.back();
}

Runtime& Runtime::Current() {
    // No silent stand-in world: state made without a world would leak into the next one.
    if (!g_current)
        throw std::logic_error(
            "No world is current: make an engine::Runtime (in tests, a TestWorld) before using the game's static APIs");
    return *g_current;
}

Runtime* Runtime::TryCurrent() noexcept { return g_current; }

double Runtime::realtime() const noexcept { return clock_->RealtimeSinceStartup(); }

namespace detail {
void ForEachGameObject(const std::function<bool(GameObject&)>& visit, bool includeInactive) {
    Runtime::Current().ForEachGameObject(visit, includeInactive);
}
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Frame loop

void Runtime::Tick() {
    double dt = clock_->NextDelta();
    pendingStepDelta_ = dt;
    Step(-1);
}

void Runtime::Step(double unscaledDelta) {
    if (inFrame_) {
        Log::Error("A frame cannot start inside another frame");
        return;
    }
    double dt = unscaledDelta;
    if (dt < 0) dt = pendingStepDelta_ >= 0 ? pendingStepDelta_ : 0;
    else if (auto* manual = dynamic_cast<ManualClock*>(clock_.get())) manual->Advance(dt);
    pendingStepDelta_ = -1;

    // Whatever happens inside, the frame ends: the flag drops and the previous world is current
    // again, so one bad frame can never stop the next from starting.
    struct FrameScope {
        Runtime& rt;
        Runtime* before;
        ~FrameScope() {
            rt.inFrame_ = false;
            rt.runningHooks_ = false;
            g_current = before && IsLive(before) ? before : &rt;
        }
    } scope{*this, g_current};
    g_current = this;
    inFrame_ = true;
    ++frame_;

    phase_ = FramePhase::Time;
    unscaledDelta_ = std::clamp(dt, 0.0, Time::kMaxDelta);
    delta_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    RunHooks(FramePhase::Time);

    phase_ = FramePhase::MainThreadQueue;
    RunHooks(FramePhase::MainThreadQueue);

    phase_ = FramePhase::Input;
    RunHooks(FramePhase::Input);

    phase_ = FramePhase::Start;
    RunStarts();
    RunHooks(FramePhase::Start);

    phase_ = FramePhase::EventSystem;
    RunHooks(FramePhase::EventSystem);

    phase_ = FramePhase::Update;
    RunUpdates(false);
    RunHooks(FramePhase::Update);

    phase_ = FramePhase::Timers;
    RunHooks(FramePhase::Timers);

    phase_ = FramePhase::Routines;
    RunHooks(FramePhase::Routines);

    phase_ = FramePhase::Tasks;
    RunHooks(FramePhase::Tasks);

    phase_ = FramePhase::AsyncOperations;
    RunOperations();
    RunHooks(FramePhase::AsyncOperations);

    phase_ = FramePhase::Tweens;
    RunHooks(FramePhase::Tweens);

    phase_ = FramePhase::LateUpdate;
    RunUpdates(true);
    RunHooks(FramePhase::LateUpdate);

    phase_ = FramePhase::EndOfFrameWaits;
    RunHooks(FramePhase::EndOfFrameWaits);

    phase_ = FramePhase::EndOfFrame;
    RunEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    phase_ = FramePhase::Render;
    RunHooks(FramePhase::Render);

    if (hooksDirty_) {
        hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return h.id == 0; }), hooks_.end());
        for (auto& h : hookScratch_) hooks_.push_back(std::move(h));
        hookScratch_.clear();
        std::stable_sort(hooks_.begin(), hooks_.end(), [](const Hook& a, const Hook& b) {
            return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
        });
        hooksDirty_ = false;
    }
}

int Runtime::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    int id = ++nextHookId_;
    Hook h{id, phase, order, std::move(hook)};
    if (runningHooks_) {
        // Added by a hook while the list is being walked: joins from the next frame.
        hookScratch_.push_back(std::move(h));
        hooksDirty_ = true;
    } else {
        // Otherwise it joins at once, so a subsystem first used in Update still runs its later
        // phases in this frame.
        hooks_.push_back(std::move(h));
        std::stable_sort(hooks_.begin(), hooks_.end(), [](const Hook& a, const Hook& b) {
            return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
        });
    }
    return id;
}

void Runtime::RemoveHook(int id) {
    for (auto& h : hooks_)
        if (h.id == id) {
            if (runningHooks_) {
                h.id = 0;
                hooksDirty_ = true;
            } else {
                hooks_.erase(std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& x) { return x.id == id; }));
            }
            return;
        }
    for (auto it = hookScratch_.begin(); it != hookScratch_.end(); ++it)
        if (it->id == id) {
            hookScratch_.erase(it);
            return;
        }
}

void Runtime::RunHooks(FramePhase phase) {
    runningHooks_ = true;
    for (size_t i = 0; i < hooks_.size(); ++i) {
        Hook& h = hooks_[i];
        if (h.phase != phase || h.id == 0) continue;
        Guarded([&] { h.fn(); }, "A frame hook", nullptr);
    }
    runningHooks_ = false;
}

void Runtime::RunStarts() {
    size_t n = startList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = startList_[i];
        if (!c || c->createdFrame_ >= frame_ || c->state_ != ComponentState::Enabled || c->started_) continue;
        startList_[i] = nullptr;
        c->startSlot_ = -1;
        startDirty_ = true;
        c->started_ = true;
        Guarded([c] { c->Start(); }, "Start", c);
        if (c->state_ == ComponentState::Enabled) AddToUpdateLists(*c);
    }
    if (startDirty_) Compact(startList_, ListKind::Start);
}

void Runtime::RunUpdates(bool late) {
    // The lists hold only started, enabled, active components that are not being destroyed and
    // whose type uses the callback, so the pass touches nothing but the list and the call. This
    // file is built without GCC's speculative devirtualisation (CMakeLists.txt): it would guess the
    // base's empty callback, wrongly for every component here, and branch around each call.
    auto& list = late ? lateList_ : updateList_;
    size_t n = list.size();
    if (late) {
        for (size_t i = 0; i < n; ++i)
            if (Component* c = list[i]) Guarded([c] { c->LateUpdate(); }, "LateUpdate", c);
    } else {
        for (size_t i = 0; i < n; ++i)
            if (Component* c = list[i]) Guarded([c] { c->Update(); }, "Update", c);
    }
    if (late && lateDirty_) Compact(lateList_, ListKind::Late);
    if (!late && updateDirty_) Compact(updateList_, ListKind::Update);
}

void Runtime::Compact(std::vector<Component*>& list, ListKind kind) {
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        list[out] = c;
        int slot = static_cast<int>(out);
        if (kind == ListKind::Update) c->updateSlot_ = slot;
        else if (kind == ListKind::Late) c->lateSlot_ = slot;
        else c->startSlot_ = slot;
        ++out;
    }
    list.resize(out);
    (kind == ListKind::Update ? updateDirty_ : kind == ListKind::Late ? lateDirty_ : startDirty_) = false;
}

void Runtime::OnComponentEnabled(Component& c) {
    if (!c.started_ && c.startSlot_ < 0) {
        c.startSlot_ = static_cast<int>(startList_.size());
        startList_.push_back(&c);
    }
    if (c.started_) AddToUpdateLists(c);
}

void Runtime::AddToUpdateLists(Component& c) {
    if (c.destroyRequested_ || c.IsRemoved()) return;
    const TypeInfo& type = c.GetType();
    // A class that did not register its own type may override either callback: call it.
    bool registered = type.IsExactTypeOf(c);
    if (c.updateSlot_ < 0 && (!registered || type.UsesUpdate())) {
        c.updateSlot_ = static_cast<int>(updateList_.size());
        updateList_.push_back(&c);
    }
    if (c.lateSlot_ < 0 && (!registered || type.UsesLateUpdate())) {
        c.lateSlot_ = static_cast<int>(lateList_.size());
        lateList_.push_back(&c);
    }
}

void Runtime::OnComponentDisabled(Component& c) {
    if (c.updateSlot_ >= 0) {
        updateList_[static_cast<size_t>(c.updateSlot_)] = nullptr;
        c.updateSlot_ = -1;
        updateDirty_ = true;
    }
    if (c.lateSlot_ >= 0) {
        lateList_[static_cast<size_t>(c.lateSlot_)] = nullptr;
        c.lateSlot_ = -1;
        lateDirty_ = true;
    }
}

void Runtime::OnComponentRemoved(Component& c) {
    OnComponentDisabled(c);
    if (c.startSlot_ >= 0) {
        startList_[static_cast<size_t>(c.startSlot_)] = nullptr;
        c.startSlot_ = -1;
        startDirty_ = true;
    }
}

void Runtime::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    std::vector<Ref<Component>> targets;
    ForEachGameObject(
        [&targets](GameObject& go) {
            for (auto& c : go.Components())
                if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
            return true;
        },
        false);
    for (auto& t : targets)
        if (Component* c = t.Get(); c && c->isActiveAndEnabled()) Guarded([&] { fn(*c); }, "An application event handler", c);
}

// ---------------------------------------------------------------------------------------------
// Object watchers

void Runtime::WatchObjects(RuntimeModule& watcher) { watchers_.push_back(&watcher); }

void Runtime::UnwatchObjects(RuntimeModule& watcher) {
    watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), &watcher), watchers_.end());
}

void Runtime::NotifyObjectDeactivated(const GameObject& object) {
    // By index: a watcher may make another module, which may watch too.
    for (size_t i = 0; i < watchers_.size(); ++i) watchers_[i]->ObjectDeactivated(object);
}

// ---------------------------------------------------------------------------------------------
// Operations and end of frame

void Runtime::RegisterOperation(std::shared_ptr<AsyncOperation> op) {
    if (op) operations_.push_back(std::move(op));
}

void Runtime::RunOperations() {
    size_t n = operations_.size();
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        auto& op = operations_[i];
        if (!op->Step()) {
            operations_[i].reset();
            any = true;
        }
    }
    if (any)
        operations_.erase(std::remove(operations_.begin(), operations_.end(), nullptr), operations_.end());
}

void Runtime::AtEndOfFrame(std::function<void()> work) { endOfFrame_.push_back(std::move(work)); }

void Runtime::RunEndOfFrame() {
    // Destructions whose time has come; destroying may request more, which run in this pass too.
    for (int guard = 0; guard < 64 && !destroys_.empty(); ++guard) {
        std::vector<Ref<Object>> due;
        for (auto it = destroys_.begin(); it != destroys_.end();) {
            if (it->due <= time_ + 1e-9) {
                due.push_back(it->target);
                it = destroys_.erase(it);
            } else {
                ++it;
            }
        }
        if (due.empty()) break;
        for (auto& t : due)
            if (Object* o = t.Get()) DestroyNow(o);
    }
    // Scene loads and unloads.
    for (int guard = 0; guard < 16 && !endOfFrame_.empty(); ++guard) {
        std::vector<std::function<void()>> work;
        work.swap(endOfFrame_);
        for (auto& w : work) Guarded(w, "End-of-frame work", nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Objects

void Runtime::Destroy(Object* target, float delay) {
    if (!target) return;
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
    destroys_.push_back(PendingDestroy{Ref<Object>(target), time_ + std::max(0.0f, delay)});
}

void Runtime::DestroyImmediate(Object* target) {
    if (target) DestroyNow(target);
}

void Runtime::DestroyNow(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        DestroyGameObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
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
    if (go->destroying_) return;
    std::vector<GameObject*> tree;
    MarkDestroying(go, tree);
    for (GameObject* g : tree) g->destroying_ = true;
    // OnDisable of everything that was enabled (parents first), routines stopped.
    if (go->activeInHierarchy_) go->RefreshActive(false);
    // OnDestroy of everything that woke, parents first.
    for (GameObject* g : tree) {
        NotifyObjectDeactivated(*g);
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->IsRemoved()) continue;
            c->state_ = ComponentState::Destroyed;
            OnComponentRemoved(*c);
            if (c->woke_) Guarded([c] { c->OnDestroy(); }, "OnDestroy", c);
            c->RunDestroyCallbacks();
        }
    }
    for (GameObject* g : tree) g->ReleaseHandles();
    for (GameObject* g : tree)
        for (auto& c : g->components_) c->ReleaseHandles();
    std::unique_ptr<GameObject> owned = go->DetachFromOwner();
    owned.reset();
}

void Runtime::DestroyComponentNow(Component* c) {
    if (c->IsRemoved()) return;
    GameObject* go = c->gameObject();
    c->Disable();
    for (size_t i = 0; i < watchers_.size(); ++i) watchers_[i]->ComponentDestroyed(*c);
    c->state_ = ComponentState::Destroyed;
    OnComponentRemoved(*c);
    if (c->woke_) Guarded([c] { c->OnDestroy(); }, "OnDestroy", c);
    c->RunDestroyCallbacks();
    if (!go) return;
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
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
bool HasRect(const GameObject& go) { return go.transform() && go.transform()->IsRect(); }

std::size_t CountParts(const GameObject& go) {
    std::size_t n = 1 + go.Components().size();
    for (const auto& child : go.Children()) n += CountParts(*child);
    return n;
}

// `pairs` holds (original, copy) for every component; `map` every object and component.
void CopyStructure(const GameObject& src, GameObject& dst, CloneMap& map,
                   std::vector<std::pair<const Component*, Component*>>& pairs) {
    map.Add(&src, &dst);
    dst.SetTag(src.tag());
    dst.SetLayer(src.layer());
    const auto& comps = src.Components();
    dst.Reserve(comps.size(), src.Children().size());
    for (size_t i = 0; i < comps.size(); ++i) {
        const Component* c = comps[i].get();
        Component* copy = nullptr;
        if (i == 0) {
            copy = dst.transform();
        } else {
            auto fresh = c->GetType().CreateComponent();
            if (!fresh) {
                Log::Error("Cannot copy component " + c->GetType().FullName() + " of " + src.ToString());
                continue;
            }
            copy = dst.AddComponentInstance(std::move(fresh));
        }
        copy->SetEnabled(c->enabled());
        map.Add(c, copy);
        pairs.emplace_back(c, copy);
    }
    for (const auto& child : src.Children()) {
        GameObject* cc = GameObject::CreateChildOfLoose(child->GetName(), dst, HasRect(*child));
        CopyStructure(*child, *cc, map, pairs);
        cc->SetActive(child->activeSelf());
    }
}
}  // namespace

Object* Object::InstantiateMapped(const Object* original, Transform* parent) {
    if (!original) return nullptr;
    const GameObject* go = dynamic_cast<const GameObject*>(original);
    const Component* comp = nullptr;
    if (!go) {
        comp = dynamic_cast<const Component*>(original);
        if (!comp || !comp->gameObject()) return nullptr;
        go = comp->gameObject();
    }
    std::unordered_map<const Object*, Object*> map;
    GameObject* copy = Runtime::Current().InstantiateInto(*go, parent, false, &map);
    if (!copy) return nullptr;
    if (!comp) return copy;
    auto it = map.find(comp);
    return it == map.end() ? nullptr : it->second;
}

GameObject* Runtime::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return InstantiateInto(original, parent, worldPositionStays, nullptr);
}

GameObject* Runtime::InstantiateInto(const GameObject& original, Transform* parent, bool worldPositionStays,
                                     std::unordered_map<const Object*, Object*>* outMap) {
    const std::size_t parts = CountParts(original);
    // A copy started while another is being built (from a component's constructor) finds no
    // scratch here and makes its own.
    std::unique_ptr<CloneScratch> scratch = std::move(cloneScratch_);
    if (!scratch) scratch = std::make_unique<CloneScratch>();
    CloneMap& map = scratch->map;
    auto& pairs = scratch->pairs;
    map.Reset(parts);
    pairs.clear();
    pairs.reserve(parts);
    std::unique_ptr<GameObject> root = GameObject::CreateLoose(original.GetName() + "(Clone)", HasRect(original));
    CopyStructure(original, *root, map, pairs);
    if (outMap) outMap->insert(map.Entries().begin(), map.Entries().end());
    MapClone ctx(map);
    for (auto& [src, dst] : pairs)
        for (const FieldInfo* f : src->GetType().AllFields()) f->copy(*dst, *src, ctx);
    // Handed back before the copy wakes, since Awake may instantiate in its turn; an outsized
    // copy does not keep its buffers for the rest of the world's life.
    constexpr std::size_t kKeptParts = 1 << 16;
    if (parts <= kKeptParts) cloneScratch_ = std::move(scratch);
    scratch.reset();
    root->activeSelf_ = original.activeSelf();
    GameObject* result = root.get();
    Vector3 worldPos = original.transform()->position();
    if (parent && parent->gameObject()) {
        GameObject::Attach(std::move(root), parent->gameObject(), parent->gameObject()->scene_, -1);
    } else {
        GameObject::Attach(std::move(root), nullptr, &TargetSceneForNewObject(), -1);
    }
    if (worldPositionStays && result->transform()) result->transform()->SetPosition(worldPos);
    return result;
}

namespace {
// Depth first, parents before children; false once the visit asked to stop.
bool WalkObjects(GameObject& go, const std::function<bool(GameObject&)>& visit, bool includeInactive) {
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
    if (handle == -1) return persistent_.get();
    auto it = scenes_.find(handle);
    return it == scenes_.end() ? nullptr : it->second.get();
}

SceneData& Runtime::TargetSceneForNewObject() {
    if (building_) return *building_;
    if (active_) return *active_;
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
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

bool Runtime::BuildScene(SceneData* scene) {
    SceneData* previous = building_;
    building_ = scene;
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
    scene->loaded_ = true;
    scene->live_ = true;
    loadedOrder_.push_back(scene);
    if (mode == LoadSceneMode::Single || !active_) SetActiveScene(scene);
    std::vector<GameObject*> roots;
    for (auto& r : scene->roots_) roots.push_back(r.get());
    for (GameObject* r : roots)
        if (r->scene_ == scene && !r->parent_) r->RefreshActive(true);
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
    if (active_ == scene) {
        active_ = nullptr;
        if (!loadedOrder_.empty()) SetActiveScene(loadedOrder_.front());
    }
    if (!tearingDown_) sceneUnloaded_.Invoke(Scene(handle));
    scenes_.erase(handle);
}

void Runtime::DestroyAllScenes() {
    auto loaded = loadedOrder_;
    for (SceneData* s : loaded) UnloadSceneNow(s);
    std::vector<GameObject*> roots;
    for (auto& r : persistent_->roots_) roots.push_back(r.get());
    for (GameObject* r : roots) DestroyGameObjectNow(r);
    persistent_->roots_.clear();
}

}  // namespace engine
