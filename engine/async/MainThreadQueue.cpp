#include "engine/async/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
// The world's queue and its place in the frame.
class MainThreadModule final : public RuntimeModule {
public:
    explicit MainThreadModule(Runtime& runtime) : rt_(runtime) {
        // Ahead of anything else in the step, as the frame's own pass.
        hook_ = rt_.AddHook(FramePhase::MainThreadQueue, [this] { queue.Drain(); }, -1000);
    }
    ~MainThreadModule() override { rt_.RemoveHook(hook_); }

    MainThreadQueue queue;

private:
    Runtime& rt_;
    int hook_ = 0;
};

size_t Slot() {
    static const size_t slot = Runtime::AddBornModule(
        [](Runtime& rt) -> std::unique_ptr<RuntimeModule> { return std::make_unique<MainThreadModule>(rt); });
    return slot;
}
// Registered at start-up, so that every world has its queue from birth.
[[maybe_unused]] const size_t kRegistered = Slot();
}  // namespace

MainThreadQueue& MainThreadQueue::Of(Runtime& runtime) { return static_cast<MainThreadModule&>(runtime.BornModule(Slot())).queue; }

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    {
        // Copy out and unlock before running: work that posts again must not deadlock.
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return 0;
        running_.swap(queue_);
    }
    size_t n = running_.size();
    for (auto& work : running_) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(std::string("Main-thread work failed: ") + e.what());
        } catch (...) {
            Log::Exception("Main-thread work failed with an unknown error");
        }
    }
    running_.clear();
    return n;
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
