#include "engine/async/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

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
