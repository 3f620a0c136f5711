#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Runtime.h"

namespace sdk {

enum class TaskStatus { Running, Completed, Faulted, Canceled };

struct Unit {};

// The outcome of a service request, completed from whatever thread the service runs on.
// Continuations are carried over to the main thread of the world that was current when they
// were added, and run there from its main-thread queue, never on the completing thread.
template <class T = Unit>
class ServiceTask {
public:
    ServiceTask() : state_(std::make_shared<State>()) {}

    [[nodiscard]] TaskStatus Status() const {
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    // Ended in any way: completed, faulted or cancelled.
    [[nodiscard]] bool IsCompleted() const { return Status() != TaskStatus::Running; }
    [[nodiscard]] bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    [[nodiscard]] bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    [[nodiscard]] std::optional<T> Result() const {
        std::lock_guard lock(state_->mutex);
        return state_->result;
    }
    [[nodiscard]] std::string Error() const {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }

    void ContinueWithOnMainThread(std::function<void(ServiceTask<T>)> work) const {
        engine::Runtime* world = engine::Runtime::TryCurrent();
        // The stored continuation gets the task handed in when it ends, so a task that never ends
        // does not keep itself alive through its own continuation.
        auto post = [world, work = std::move(work)](const ServiceTask<T>& ended) mutable {
            if (!world) return;
            engine::MainThreadQueue::Of(*world).Post([ended, work = std::move(work)] { work(ended); });
        };
        std::unique_lock lock(state_->mutex);
        if (state_->status == TaskStatus::Running) {
            state_->continuations.push_back(std::move(post));
            return;
        }
        lock.unlock();
        post(*this);
    }

    // The service's side. Only the first end counts.
    void SetResult(T value) const { End(TaskStatus::Completed, std::move(value), {}); }
    void SetError(std::string error) const { End(TaskStatus::Faulted, std::nullopt, std::move(error)); }
    void SetCanceled() const { End(TaskStatus::Canceled, std::nullopt, {}); }

private:
    struct State {
        mutable std::mutex mutex;
        TaskStatus status = TaskStatus::Running;
        std::optional<T> result;
        std::string error;
        std::vector<std::function<void(const ServiceTask<T>&)>> continuations;
    };

    void End(TaskStatus status, std::optional<T> value, std::string error) const {
        std::vector<std::function<void(const ServiceTask<T>&)>> continuations;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status != TaskStatus::Running) return;
            state_->status = status;
            state_->result = std::move(value);
            state_->error = std::move(error);
            continuations.swap(state_->continuations);
        }
        for (auto& c : continuations) c(*this);
    }

    std::shared_ptr<State> state_;
};

}  // namespace sdk
