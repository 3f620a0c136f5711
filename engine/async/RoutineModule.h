#pragma once
#include <coroutine>
#include <memory>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/Runtime.h"

namespace engine {

// The world's routines and the waits of other coroutines (tasks). Resumes them in the frame's
// routine and task phases, and end-of-frame waits before the frame's destructions; stops the
// routines of an object that is deactivated or destroyed.
class RoutineModule final : public RuntimeModule {
public:
    explicit RoutineModule(Runtime& runtime);
    ~RoutineModule() override;

    [[nodiscard]] static RoutineModule& Of(Runtime& runtime) { return runtime.Module<RoutineModule>(); }

    Coroutine Start(MonoBehaviour& owner, Routine routine);
    void Stop(const Coroutine& routine);
    void StopAllOf(const MonoBehaviour* owner);
    void StopAllOfObject(const GameObject* object);
    // Waiters for coroutines that are not routines (tasks): resumed when the wait ends.
    void AddWaiter(std::coroutine_handle<> handle, WaitSpec condition);

    void ObjectDeactivated(const GameObject& object) override { StopAllOfObject(&object); }
    void ComponentDestroyed(const Component& component) override;
    void WorldEnding() override;

private:
    struct Waiter {
        std::coroutine_handle<> handle;
        WaitSpec condition;
    };

    void RunRoutines(bool endOfFrame);
    void RunWaiters(bool endOfFrame);
    void Resume(const std::shared_ptr<RoutineState>& r);
    [[nodiscard]] bool WaitOver(const WaitSpec& w) const;

    Runtime& rt_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Waiter> waiters_;
    int hooks_[3] = {0, 0, 0};
};

}  // namespace engine
