/*
 * Coroutine results live in a shared TaskState, apart from the coroutine frame, so a Task can
 * still be read after its frame is gone. The promise writes the value or error and sets done;
 * awaiting a Task stores the awaiter in continuation, and FinalAwaiter passes control to it. Waits
 * such as NextFrame become a TaskWait, which hands the coroutine to AddTaskWaiter.
 * TaskCompletionSource fills the same state by hand and resumes the awaiter through
 * ResumeOnMainThread. There is a single continuation slot, so a task takes one awaiter at a time.
 */
#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/async/Routine.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

class Runtime;

namespace detail {
void LogUnobservedTaskFailure(const std::exception_ptr& error);
void AddTaskWaiter(std::coroutine_handle<> handle, WaitSpec condition);
WaitSpec MakeWait(WaitKind kind);
// Resumes on the main thread of `runtime`: at once when called there, else through its queue.
void ResumeOnMainThread(Runtime* runtime, std::coroutine_handle<> handle);
Runtime* CurrentRuntime();

template <class T>
struct TaskState {
    // std::optional cannot hold void, so Task<void> uses bool as a placeholder that is never set;
    // completion is read from done, not from this.
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
    bool done = false;
    // Set by await_resume alone. Checking IsFaulted does not count as observing, so such a failure
    // is still logged when the last owner lets go.
    bool observed = false;
    std::coroutine_handle<> continuation{};
    // Taken when the state is created, so a completion arriving later, when another runtime or
    // none may be current, still knows where to resume.
    Runtime* runtime = CurrentRuntime();
    ~TaskState() {
        if (error && !observed) LogUnobservedTaskFailure(error);
    }
};

// Waits translated for tasks: they park in the runtime's waiter list.
struct TaskWait {
    WaitSpec condition;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<> h) { AddTaskWaiter(h, std::move(condition)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// An awaitable coroutine for asynchronous work on the main thread. It starts at once and runs
// until its first wait; the frame frees itself when done, whether or not anyone holds the Task.
// A failure that nobody awaits is logged.
template <class T = void>
class Task {
public:
    using State = detail::TaskState<T>;

    // Declared first and defined later, so that Task<void> can supply its own version below.
    struct promise_type;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        // Destroying the frame also destroys the promise and this awaiter, which lives in the
        // frame. The state is therefore copied to a local first, and nothing after destroy()
        // touches a member. Returning the handle, instead of calling resume(), keeps a long chain
        // of finishing tasks from deepening the stack.
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
            std::shared_ptr<State> state = h.promise().state;
            h.destroy();
            if (state->continuation) {
                auto c = state->continuation;
                // Cleared before the transfer so the state does not keep a handle that has already
                // been used.
                state->continuation = {};
                return c;
            }
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct PromiseBase {
        std::shared_ptr<State> state = std::make_shared<State>();
        PromiseBase() = default;
        PromiseBase(const PromiseBase&) = delete;
        // A frame destroyed before it finished (the world shutting down) takes its awaiter along,
        // which would otherwise wait forever.
        ~PromiseBase() {
            // Frames that finished have done set and skip this. Otherwise the destruction runs up
            // the chain: if A awaits B and B's frame is destroyed early, A's frame goes too, and
            // A's own promise does the same for whoever awaits A.
            if (!state->done && state->continuation) {
                auto c = state->continuation;
                state->continuation = {};
                c.destroy();
            }
        }
        // The body runs inside the call itself, so a coroutine that never waits is already done
        // when its caller gets the Task, and awaiting it does not suspend.
        std::suspend_never initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void unhandled_exception() noexcept {
            // The error is kept in the state and rethrown in the awaiter by await_resume, not in
            // the code that resumed this coroutine.
            state->error = std::current_exception();
            state->done = true;
        }

        detail::TaskWait await_transform(NextFrame) { return {detail::MakeWait(WaitKind::NextFrame)}; }
        detail::TaskWait await_transform(WaitForSeconds w) {
            auto s = detail::MakeWait(WaitKind::GameSeconds);
            // Added to the target MakeWait supplies, not assigned over it, so its starting point
            // is kept.
            s.target += w.seconds;
            return {std::move(s)};
        }
        detail::TaskWait await_transform(WaitForSecondsRealtime w) {
            auto s = detail::MakeWait(WaitKind::RealSeconds);
            s.target += w.seconds;
            return {std::move(s)};
        }
        detail::TaskWait await_transform(WaitUntil w) {
            auto s = detail::MakeWait(WaitKind::Until);
            s.predicate = std::move(w.predicate);
            return {std::move(s)};
        }
        detail::TaskWait await_transform(WaitWhile w) {
            auto s = detail::MakeWait(WaitKind::While);
            s.predicate = std::move(w.predicate);
            return {std::move(s)};
        }
        detail::TaskWait await_transform(WaitForEndOfFrame) { return {detail::MakeWait(WaitKind::EndOfFrame)}; }
        detail::TaskWait await_transform(const std::shared_ptr<AsyncOperation>& op) {
            auto s = detail::MakeWait(WaitKind::Operation);
            // A null operation counts as finished, so awaiting it continues without suspending.
            bool ready = !op || op->isDone();
            s.operation = op;
            return {std::move(s), ready};
        }
        template <class U>
        Task<U>&& await_transform(Task<U>&& t) {
            // Once a promise has await_transform, each co_await goes through it, so tasks need
            // these pass-through overloads. Returning a reference is enough, since a temporary
            // Task lives until the end of the co_await expression.
            return std::move(t);
        }
        template <class U>
        Task<U>& await_transform(Task<U>& t) {
            return t;
        }
    };

    struct promise_type : PromiseBase {
        // Runs before the body, so the Task has its share of the state even if the frame is
        // destroyed before the call returns.
        Task get_return_object() { return Task(this->state); }
        template <class V>
        void return_value(V&& v) requires(!std::is_void_v<T>) {
            this->state->value.emplace(std::forward<V>(v));
            this->state->done = true;
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}

    [[nodiscard]] bool IsCompleted() const noexcept { return state_ && state_->done; }
    [[nodiscard]] bool IsFaulted() const noexcept { return state_ && state_->error; }
    [[nodiscard]] const std::shared_ptr<State>& GetState() const noexcept { return state_; }

    // A default-made Task has no state and counts as ready; await_resume then gives T{} or
    // nothing.
    bool await_ready() const noexcept { return !state_ || state_->done; }
    void await_suspend(std::coroutine_handle<> h) { state_->continuation = h; }
    T await_resume() {
        if (!state_) {
            if constexpr (std::is_void_v<T>) return;
            else return T{};
        }
        state_->observed = true;
        if (state_->error) std::rethrow_exception(state_->error);
        // Moves the value out, so a later Result() would see what the move left behind.
        if constexpr (!std::is_void_v<T>) return std::move(*state_->value);
    }

    // Result of a completed task (default when it failed or is still running).
    template <class U = T>
    requires(!std::is_void_v<U>) U Result() const {
        // Copies, so reading the result here leaves it in place for a later await.
        if (state_ && state_->value) return *state_->value;
        return U{};
    }

private:
    std::shared_ptr<State> state_;
};

// Task<void> needs return_void instead of return_value.
template <>
struct Task<void>::promise_type : Task<void>::PromiseBase {
    Task get_return_object() { return Task(this->state); }
    void return_void() noexcept { this->state->done = true; }
};

// A task completed by hand, possibly from another thread (SDK callbacks): the awaiting
// coroutine then resumes on the main thread.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    [[nodiscard]] Task<T> GetTask() const { return Task<T>(state_); }

    template <class V = T>
    bool SetResult(V&& v) requires(!std::is_void_v<T>) {
        // The first completion wins: after SetResult(5), a SetException returns false and the
        // value stays 5.
        if (state_->done) return false;
        state_->value.emplace(std::forward<V>(v));
        return Complete();
    }
    bool SetResult() requires(std::is_void_v<T>) {
        if (state_->done) return false;
        return Complete();
    }
    bool SetException(std::exception_ptr e) {
        if (state_->done) return false;
        state_->error = std::move(e);
        return Complete();
    }

private:
    bool Complete() {
        // The value or error is already stored and done is set before the resume, because on the
        // main thread the awaiter runs inside this call. With no awaiter yet, a later co_await
        // sees done and does not suspend.
        state_->done = true;
        if (auto c = state_->continuation) {
            state_->continuation = {};
            detail::ResumeOnMainThread(state_->runtime, c);
        }
        return true;
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
