/*
 * Keeps the started routines and the waiting tasks in two lists, and from three frame hooks tests
 * their waits and resumes those that are over. Start runs a routine to its first wait; after that
 * the passes bring it back through Resume, which frees the coroutine once it ends. Stopping a
 * routine leaves its entry in the list, marked done, and the Routines pass erases such entries
 * after its loop. Indices therefore stay valid when code run by a pass starts or stops other
 * routines.
 */
#include "engine/async/RoutineModule.h"

#include <algorithm>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/platform/Log.h"

namespace engine {

RoutineModule::RoutineModule(Runtime& runtime) : rt_(runtime) {
    routines_.reserve(256);
    // First in their phases, as the frame's own passes.
    hooks_[0] = rt_.AddHook(FramePhase::Routines, [this] { RunRoutines(false); }, -1000);
    hooks_[1] = rt_.AddHook(FramePhase::Tasks, [this] { RunWaiters(false); }, -1000);
    hooks_[2] = rt_.AddHook(
        FramePhase::EndOfFrameWaits,
        [this] {
            RunRoutines(true);
            RunWaiters(true);
        },
        -1000);
    rt_.WatchObjects(*this);
}

RoutineModule::~RoutineModule() {
    // If the world's end was already announced, the lists are empty and this second call does
    // nothing.
    WorldEnding();
    rt_.UnwatchObjects(*this);
    for (int id : hooks_) rt_.RemoveHook(id);
}

void RoutineModule::WorldEnding() {
    for (auto& r : routines_)
        if (r && r->handle) {
            auto h = r->handle;
            r->handle = {};
            r->done = true;
            h.destroy();
        }
    routines_.clear();
    for (auto& w : waiters_)
        if (w.handle) w.handle.destroy();
    waiters_.clear();
}

void RoutineModule::ComponentDestroyed(const Component& component) {
    if (auto* mb = dynamic_cast<const MonoBehaviour*>(&component)) StopAllOf(mb);
}

Coroutine RoutineModule::Start(MonoBehaviour& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    GameObject* go = owner.gameObject();
    if (!go || !go->activeInHierarchy() || owner.State() == ComponentState::Destroyed) {
        Log::Error("Coroutine couldn't be started because the the game object '" + owner.GetName() + "' is inactive!",
                   &owner);
        // Release took the coroutine away from its Routine, so a refused start has to destroy it
        // here.
        h.destroy();
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = h;
    state->owner = &owner;
    state->object = go;
    // Must be set before the first resume, because await_suspend stores the wait through this
    // pointer.
    h.promise().state = state.get();
    // Listed before its first step, so that StopAllOf called from within that step finds it.
    routines_.push_back(state);
    Resume(state);
    return Coroutine(state);
}

void RoutineModule::Resume(const std::shared_ptr<RoutineState>& r) {
    if (!r->handle || r->done) return;
    r->running = true;
    // The old wait is cleared before resuming, since the step writes its next wait into the same
    // place; clearing it afterwards would lose that one.
    r->wait.kind = WaitKind::None;
    r->wait.predicate = nullptr;
    r->wait.operation.reset();
    r->wait.other.reset();
    r->handle.resume();
    r->running = false;
    if (r->handle.done() || r->stopRequested) {
        auto h = r->handle;
        // The state is marked done and loses its handle before the destroy, which runs the
        // destructors of the routine's locals; a Stop from one of them then returns early and
        // cannot destroy the coroutine twice.
        r->handle = {};
        r->done = true;
        h.destroy();
    }
}

void RoutineModule::Stop(const Coroutine& routine) {
    auto& r = routine.State();
    if (!r || r->done) return;
    // A coroutine must not be destroyed while it executes, so a routine that stops itself, or is
    // stopped by code it calls, is only flagged. Resume destroys it when the step returns, and the
    // code up to the next suspension still runs.
    if (r->running) {
        r->stopRequested = true;
        return;
    }
    auto h = r->handle;
    r->handle = {};
    r->done = true;
    if (h) h.destroy();
}

void RoutineModule::StopAllOf(const MonoBehaviour* owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        // The loop goes by index and holds its own reference because Stop can run destructors that
        // start routines, and the list may then reallocate.
        std::shared_ptr<RoutineState> r = routines_[i];
        if (r && r->owner == owner && !r->done) Stop(Coroutine(r));
    }
}

void RoutineModule::StopAllOfObject(const GameObject* object) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        std::shared_ptr<RoutineState> r = routines_[i];
        if (r && r->object == object && !r->done) Stop(Coroutine(r));
    }
}

bool RoutineModule::WaitOver(const WaitSpec& w) const {
    // Absorbs rounding in summed frame times: with a target of 1.5, a clock at 1.4999999999
    // already counts as there.
    constexpr double eps = 1e-9;
    const long long frame_ = rt_.frameCount();
    const double time_ = rt_.time();
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::NextFrame: return frame_ > w.frame;
        // The frame test makes a wait of 0 seconds last until the next frame: begun in frame 10,
        // its target is already met, yet it ends in frame 11 at the earliest.
        case WaitKind::GameSeconds: return frame_ > w.frame && time_ + eps >= w.target;
        case WaitKind::RealSeconds: return frame_ > w.frame && rt_.realtime() + eps >= w.target;
        case WaitKind::Until: return frame_ > w.frame && (!w.predicate || w.predicate());
        case WaitKind::While: return frame_ > w.frame && (!w.predicate || !w.predicate());
        // Begun in frame 10 with target 0, the wait ends in frame 10's end-of-frame pass; with
        // target 1 it ends in frame 11's.
        case WaitKind::EndOfFrame: return w.frame < frame_ || w.target == 0;
        case WaitKind::Operation: return !w.operation || w.operation->isDone();
        // There is no frame test here, so list order decides. A nested routine is listed after its
        // parent, so when it finishes during a pass the parent has already been tested and resumes
        // in a later one.
        case WaitKind::Routine: return !w.other || w.other->done;
    }
    return true;
}

void RoutineModule::RunRoutines(bool endOfFrame) {
    // The count is fixed up front: routines started during the pass have already run their first
    // step in Start and are not tested until a later pass.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineState> r = routines_[i];
        if (!r || r->done) continue;
        bool eof = r->wait.kind == WaitKind::EndOfFrame;
        if (eof != endOfFrame) continue;
        bool over = false;
        // The flag is set only if WaitOver returns, so a predicate that throws does not resume its
        // routine.
        Guarded([&] { over = WaitOver(r->wait); }, "A routine's wait condition", r->owner);
        if (over) Resume(r);
    }
    if (!endOfFrame) {
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                       [](const std::shared_ptr<RoutineState>& r) { return !r || r->done; }),
                        routines_.end());
    }
}

// The list destroys handles still waiting when the world ends, so a listed coroutine must not be
// destroyed elsewhere.
void RoutineModule::AddWaiter(std::coroutine_handle<> handle, WaitSpec condition) { waiters_.push_back(Waiter{handle, std::move(condition)}); }

void RoutineModule::RunWaiters(bool endOfFrame) {
    size_t n = waiters_.size();
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        if (!waiters_[i].handle) continue;
        bool eof = waiters_[i].condition.kind == WaitKind::EndOfFrame;
        if (eof != endOfFrame) continue;
        bool over = false;
        Guarded([&] { over = WaitOver(waiters_[i].condition); }, "A task's wait condition", nullptr);
        if (!over) continue;
        auto h = waiters_[i].handle;
        // The entry is emptied before the resume because the task may wait again at once, which
        // appends a new entry and can move the list. The local handle stays valid through that.
        waiters_[i].handle = {};
        waiters_[i].condition.predicate = nullptr;
        waiters_[i].condition.operation.reset();
        waiters_[i].condition.other.reset();
        any = true;
        h.resume();
    }
    if (any)
        waiters_.erase(std::remove_if(waiters_.begin(), waiters_.end(), [](const Waiter& w) { return !w.handle; }),
                       waiters_.end());
}

// The component's side of routines lives here, with the routines themselves.
Coroutine MonoBehaviour::StartCoroutine(Routine routine) { return RoutineModule::Of(Runtime::Current()).Start(*this, std::move(routine)); }

void MonoBehaviour::StopCoroutine(const Coroutine& routine) {
    // A routine started by another component is ignored.
    if (routine && routine.State()->owner == this) RoutineModule::Of(Runtime::Current()).Stop(routine);
}

void MonoBehaviour::StopAllCoroutines() { RoutineModule::Of(Runtime::Current()).StopAllOf(this); }

}  // namespace engine
