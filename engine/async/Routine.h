#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation;
class MonoBehaviour;
class GameObject;
struct RoutineState;

// Waits a routine (or task) can co_await.
struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};
struct WaitForEndOfFrame {};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, While, EndOfFrame, Operation, Routine };

struct WaitSpec {
    WaitKind kind = WaitKind::None;
    long long frame = 0;       // frame in which the wait began
    double target = 0;         // time at which a time wait ends
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<RoutineState> other;
};

// Handle to a started routine.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    [[nodiscard]] bool IsRunning() const noexcept;
    explicit operator bool() const noexcept { return static_cast<bool>(state_); }
    [[nodiscard]] const std::shared_ptr<RoutineState>& State() const noexcept { return state_; }
    bool operator==(const Coroutine&) const = default;

private:
    std::shared_ptr<RoutineState> state_;
};

// The return type of a routine: a member function of a MonoBehaviour, with value parameters.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    template <class W>
    struct Awaiter {
        promise_type* promise;
        WaitSpec condition;
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(Handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        Awaiter<NextFrame> await_transform(NextFrame);
        Awaiter<WaitForSeconds> await_transform(WaitForSeconds w);
        Awaiter<WaitForSecondsRealtime> await_transform(WaitForSecondsRealtime w);
        Awaiter<WaitUntil> await_transform(WaitUntil w);
        Awaiter<WaitWhile> await_transform(WaitWhile w);
        Awaiter<WaitForEndOfFrame> await_transform(WaitForEndOfFrame);
        Awaiter<AsyncOperation> await_transform(const std::shared_ptr<AsyncOperation>& op);
        Awaiter<Coroutine> await_transform(const Coroutine& other);
        // Awaiting a routine directly starts it on the same component and waits for its end.
        Awaiter<Coroutine> await_transform(Routine&& nested);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    [[nodiscard]] Handle Release() noexcept {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_{};
};

struct RoutineState {
    Routine::Handle handle{};
    MonoBehaviour* owner = nullptr;
    GameObject* object = nullptr;
    WaitSpec wait;
    bool running = false;        // its code is executing right now
    bool done = false;
    bool stopRequested = false;  // stop once the current step returns

    ~RoutineState();
};

template <class W>
void Routine::Awaiter<W>::await_suspend(Handle) noexcept {
    promise->state->wait = std::move(condition);
}

}  // namespace engine
