/*
 * Turns what a routine co_awaits into a WaitSpec that can be tested frame by frame. Each
 * await_transform stamps the spec with the current frame, adds the time, predicate or object to
 * wait for, and returns it in an Awaiter. When the routine suspends, the Awaiter moves the spec
 * into the RoutineState, where RoutineModule reads it to decide when to resume. A Routine owns its
 * suspended coroutine until Release gives the handle away, so one that is never started is
 * destroyed with its Routine.
 */
#include "engine/async/Routine.h"

#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Guard.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
// For an end-of-frame wait, target is a flag and not a time: 0 lets the wait end in the frame it
// began in, 1 holds it until a later frame.
WaitSpec Spec(WaitKind kind) {
    WaitSpec w;
    w.kind = kind;
    auto& rt = Runtime::Current();
    w.frame = rt.frameCount();
    // An end-of-frame wait begun during the end of the frame waits for the next frame's end.
    if (kind == WaitKind::EndOfFrame)
        w.target = (rt.phase() == FramePhase::EndOfFrameWaits || rt.phase() == FramePhase::EndOfFrame) && rt.InFrame() ? 1 : 0;
    return w;
}
}  // namespace

bool Coroutine::IsRunning() const noexcept { return state_ && !state_->done; }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineState::~RoutineState() = default;

// The bare throw raises the current exception again inside Guarded. The routine then moves to its
// final suspend point, where Resume finds it done and frees it.
void Routine::promise_type::unhandled_exception() noexcept {
    Guarded([] { throw; }, "A routine", state ? state->owner : nullptr);
}

Routine::Awaiter<NextFrame> Routine::promise_type::await_transform(NextFrame) {
    return {this, Spec(WaitKind::NextFrame), false};
}

Routine::Awaiter<WaitForSeconds> Routine::promise_type::await_transform(WaitForSeconds w) {
    WaitSpec s = Spec(WaitKind::GameSeconds);
    s.target = Runtime::Current().time() + w.seconds;
    return {this, std::move(s), false};
}

Routine::Awaiter<WaitForSecondsRealtime> Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    WaitSpec s = Spec(WaitKind::RealSeconds);
    s.target = Runtime::Current().realtime() + w.seconds;
    return {this, std::move(s), false};
}

Routine::Awaiter<WaitUntil> Routine::promise_type::await_transform(WaitUntil w) {
    WaitSpec s = Spec(WaitKind::Until);
    s.predicate = std::move(w.predicate);
    return {this, std::move(s), false};
}

Routine::Awaiter<WaitWhile> Routine::promise_type::await_transform(WaitWhile w) {
    WaitSpec s = Spec(WaitKind::While);
    s.predicate = std::move(w.predicate);
    return {this, std::move(s), false};
}

Routine::Awaiter<WaitForEndOfFrame> Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return {this, Spec(WaitKind::EndOfFrame), false};
}

Routine::Awaiter<AsyncOperation> Routine::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& op) {
    WaitSpec s = Spec(WaitKind::Operation);
    // A null or finished operation makes the awaiter ready, so the routine carries on without
    // suspending.
    bool ready = !op || op->isDone();
    s.operation = op;
    return {this, std::move(s), ready};
}

Routine::Awaiter<Coroutine> Routine::promise_type::await_transform(const Coroutine& other) {
    WaitSpec s = Spec(WaitKind::Routine);
    bool ready = !other.IsRunning();
    s.other = other.State();
    return {this, std::move(s), ready};
}

Routine::Awaiter<Coroutine> Routine::promise_type::await_transform(Routine&& nested) {
    Coroutine started;
    // Start runs the nested routine up to its first wait, so one that finishes there does not
    // suspend its parent. If it could not be started, the handle stays empty and the parent also
    // carries on at once.
    if (state && state->owner) started = state->owner->StartCoroutine(std::move(nested));
    return await_transform(started);
}

}  // namespace engine
