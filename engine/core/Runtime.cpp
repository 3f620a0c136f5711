#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

// The world's frame loop: its birth and end, the current world, hooks, the Start, Update and
// LateUpdate passes, asynchronous operations and the end of the frame. Scene and object
// lifetimes are in RuntimeScenes.cpp, copies in RuntimeInstancing.cpp.

namespace engine {
namespace {
Runtime* g_current = nullptr;
// The worlds alive, oldest first: when the current one goes, the newest of the rest takes over,
// whatever order the worlds end in. A list of worlds, not state of any.
std::vector<Runtime*>& LiveWorlds() {
    // Built on first use, so a world made by a static initialiser in another source file still
    // finds the list ready.
    static std::vector<Runtime*> worlds;
    return worlds;
}
bool IsLive(const Runtime* world) {
    // Compares addresses and never follows the pointer, so it can be asked about a world that is
    // already gone.
    const auto& worlds = LiveWorlds();
    return std::find(worlds.begin(), worlds.end(), world) != worlds.end();
}

std::vector<Runtime::ModuleMaker>& BornMakers() {
    static std::vector<Runtime::ModuleMaker> makers;
    return makers;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

Runtime::Runtime(std::unique_ptr<Clock> clock) : clock_(clock ? std::move(clock) : std::make_unique<ManualClock>()) {
    static unsigned long long worlds = 0;  // a counter of worlds, not state of any
    // Starts at 1 and differs for each world, so it can tell apart two worlds that happened to get
    // the same address.
    serial_ = ++worlds;
    LiveWorlds().push_back(this);
    // Set before the born modules are made, so that their constructors can already call Current().
    g_current = this;
    // The handle -1 is the one FindScene maps to this scene. It is in neither scenes_ nor
    // loadedOrder_, so its flags are set by hand here, and persistent_ makes SetActiveScene and
    // UnloadSceneNow refuse it.
    persistent_ = std::make_unique<SceneData>(-1, "DontDestroyOnLoad", -1);
    persistent_->loaded_ = true;
    persistent_->live_ = true;
    persistent_->persistent_ = true;
    updateList_.reserve(1024);
    startList_.reserve(1024);
    for (ModuleMaker make : BornMakers()) born_.push_back(make(*this));
}

// Returns the slot to pass to BornModule. A world that already exists makes the module when that
// slot is first asked for.
size_t Runtime::AddBornModule(ModuleMaker make) {
    BornMakers().push_back(make);
    return BornMakers().size() - 1;
}

// The slot must come from AddBornModule: for one past the last maker the loop ends with nothing at
// that index.
RuntimeModule& Runtime::BornModule(size_t slot) {
    // Only a world made while static initialisers still run can miss a slot; the start-up thread
    // is the only one then, so it is safe to make the rest here.
    while (born_.size() <= slot && born_.size() < BornMakers().size()) born_.push_back(BornMakers()[born_.size()](*this));
    return *born_[slot];
}

// The order matters: scenes go first, while modules still exist for OnDestroy to use; then modules
// hear that the world is ending; then pending operations and end-of-frame work are dropped without
// being run; and only then are the modules destroyed.
Runtime::~Runtime() {
    // Remembered because the world being destroyed need not be the current one; it becomes current
    // for its own teardown and the other is put back at the end.
    Runtime* before = g_current;
    // Makes UnloadSceneNow skip the sceneUnloaded_ event.
    tearingDown_ = true;
    g_current = this;
    DestroyAllScenes();
    // By index, newest first: a module may still be made while the others are told or destroyed
    // (a destructor that reads a preference), and it is then told and destroyed in its turn.
    for (size_t i = moduleOrder_.size(); i-- > 0;) modules_[moduleOrder_[i]]->WorldEnding();
    for (auto it = born_.rbegin(); it != born_.rend(); ++it) (*it)->WorldEnding();
    operations_.clear();
    endOfFrame_.clear();
    // Reads the back again on each turn, because a module's destructor may append another. The
    // module is moved out and its entry erased before it is destroyed, so its destructor sees the
    // map without it.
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
    // The constructor put this world in the list, so the search finds it.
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

// For callers that can do without a world: null where Current() would throw.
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
    // Handed over through this field, with -1 as the argument, so that Step does not also advance
    // a ManualClock, as it does for a delta given directly.
    pendingStepDelta_ = dt;
    Step(-1);
}

// Runs one frame. A delta of zero or more is used as given and also moves a ManualClock on by that
// much; a negative one means the delta Tick left behind, or 0 if there is none.
void Runtime::Step(double unscaledDelta) {
    // A nested frame would walk and compact the lists that the outer one is still walking.
    if (inFrame_) {
        Log::Error("A frame cannot start inside another frame");
        return;
    }
    double dt = unscaledDelta;
    if (dt < 0) dt = pendingStepDelta_ >= 0 ? pendingStepDelta_ : 0;
    else if (auto* manual = dynamic_cast<ManualClock*>(clock_.get())) manual->Advance(dt);
    // Used up: a later Step(-1) without a Tick gets 0 rather than this delta again.
    pendingStepDelta_ = -1;

    // Whatever happens inside, the frame ends: the flag drops and the previous world is current
    // again, so one bad frame can never stop the next from starting.
    struct FrameScope {
        Runtime& rt;
        Runtime* before;
        ~FrameScope() {
            rt.inFrame_ = false;
            rt.runningHooks_ = false;
            // The world that was current may have ended during the frame, or there may have been
            // none; this one then stays current.
            g_current = before && IsLive(before) ? before : &rt;
        }
    } scope{*this, g_current};
    g_current = this;
    inFrame_ = true;
    // Counted before any phase, because RunStarts compares it with createdFrame_ to hold back
    // components made during this frame.
    ++frame_;

    phase_ = FramePhase::Time;
    // The clamp comes before scaling, so a long stall counts as at most kMaxDelta of real time.
    // With a delta of 0.02 and a time scale of 0.5, unscaledTime_ gains 0.02 and time_ 0.01; at
    // scale 0 time_ stands still while the phases go on.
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
    // Comes before the update pass, so a component started here gets its first Update in the same
    // frame.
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
    // Follows Update and LateUpdate, so an object destroyed without delay in either is gone before
    // Render.
    RunEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    phase_ = FramePhase::Render;
    RunHooks(FramePhase::Render);

    // Applies the hook changes held back while hooks ran: those marked with id 0 are dropped, the
    // waiting ones join, and the order is restored.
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
    // Ids start at 1, since 0 marks a removed hook.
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
        // The sort is stable, so hooks of equal phase and order run in the order they were added:
        // one added with order 0 runs after an earlier 0 and before a 5.
        std::stable_sort(hooks_.begin(), hooks_.end(), [](const Hook& a, const Hook& b) {
            return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
        });
    }
    return id;
}

// Removes a hook from the live list or from those waiting to join; an unknown id does nothing.
void Runtime::RemoveHook(int id) {
    for (auto& h : hooks_)
        if (h.id == id) {
            if (runningHooks_) {
                // Only marked, since erasing would shift the entries under RunHooks' index and
                // could destroy the function now running. RunHooks skips id 0, so a hook removed
                // this way is not called again.
                h.id = 0;
                hooksDirty_ = true;
            } else {
                hooks_.erase(std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& x) { return x.id == id; }));
            }
            return;
        }
    // A hook added while hooks were running is still here until the end of the frame.
    for (auto it = hookScratch_.begin(); it != hookScratch_.end(); ++it)
        if (it->id == id) {
            hookScratch_.erase(it);
            return;
        }
}

void Runtime::RunHooks(FramePhase phase) {
    // While this is set, AddHook and RemoveHook leave the vector's size and storage alone, which
    // keeps the reference `h` valid during the call.
    runningHooks_ = true;
    for (size_t i = 0; i < hooks_.size(); ++i) {
        Hook& h = hooks_[i];
        if (h.phase != phase || h.id == 0) continue;
        Guarded([&] { h.fn(); }, "A frame hook", nullptr);
    }
    runningHooks_ = false;
}

void Runtime::RunStarts() {
    // Fixed before the loop, so components that a Start enables wait for a later pass.
    size_t n = startList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = startList_[i];
        // Skipped entries keep their place: a component disabled before its Start, or made in this
        // frame, is looked at again next frame.
        if (!c || c->createdFrame_ >= frame_ || c->state_ != ComponentState::Enabled || c->started_) continue;
        // The slot is freed and started_ set before the call. If Start disables and re-enables its
        // own component, OnComponentEnabled then sees it as started and does not queue a second
        // Start.
        startList_[i] = nullptr;
        c->startSlot_ = -1;
        startDirty_ = true;
        c->started_ = true;
        Guarded([c] { c->Start(); }, "Start", c);
        // Start may have disabled the component. If it was re-enabled there, it already holds its
        // slots and AddToUpdateLists adds nothing twice.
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
    // Components appended during the pass wait for the next one. The loops index the vector
    // because an append may reallocate it.
    size_t n = list.size();
    if (late) {
        for (size_t i = 0; i < n; ++i)
            if (Component* c = list[i]) Guarded([c] { c->LateUpdate(); }, "LateUpdate", c);
    } else {
        for (size_t i = 0; i < n; ++i)
            if (Component* c = list[i]) Guarded([c] { c->Update(); }, "Update", c);
    }
    // Compacted only after the walk, since moving entries during it would skip some components.
    if (late && lateDirty_) Compact(lateList_, ListKind::Late);
    if (!late && updateDirty_) Compact(updateList_, ListKind::Update);
}

// Closes the gaps without changing the order and rewrites each moved component's slot: [A, null,
// B] becomes [A, B], and B's slot goes from 2 to 1. A slot left stale would make a later disable
// null out another component's entry.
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

// A component that has not started waits in the start list, once only thanks to the slot check;
// one that has started goes straight back to the update lists.
void Runtime::OnComponentEnabled(Component& c) {
    if (!c.started_ && c.startSlot_ < 0) {
        c.startSlot_ = static_cast<int>(startList_.size());
        startList_.push_back(&c);
    }
    if (c.started_) AddToUpdateLists(c);
}

void Runtime::AddToUpdateLists(Component& c) {
    // Without this, enabling a component after Destroy was called on it would bring it back into
    // the passes.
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
    // A component switched off before its Start leaves the pending list too; enabling it again
    // puts it back. Otherwise every object pooled away unstarted would wait there for good.
    if (c.startSlot_ >= 0) {
        startList_[static_cast<size_t>(c.startSlot_)] = nullptr;
        c.startSlot_ = -1;
        startDirty_ = true;
    }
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

void Runtime::OnComponentRemoved(Component& c) { OnComponentDisabled(c); }

void Runtime::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    // Targets are gathered first and called afterwards, because a handler may create, disable or
    // destroy objects; each is checked again just before its call.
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

// Watchers are held as plain pointers, so one must be taken out before it is destroyed.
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
    // Null is refused here because RunOperations uses null to mark a finished operation.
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
}  // namespace engine
