/*
 * Runs posted callables in order on one thread, started by the first Post. The mutex guards the
 * queue and both flags and is released while a callable runs, so others can post meanwhile. Once
 * Stop has begun, new work is dropped, but work already queued still runs before the join.
 */
#include "sdk/core/ServiceWorker.h"

#include <exception>

#include "engine/platform/Log.h"

namespace sdk {

ServiceWorker::~ServiceWorker() { Stop(); }

void ServiceWorker::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(work));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
}

void ServiceWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void ServiceWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
    }
    // Joined with the mutex released, since Run needs it to drain the queue and return.
    if (thread_.joinable()) thread_.join();
}

void ServiceWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            idle_.notify_all();
            return;
        }
        auto work = std::move(queue_.front());
        queue_.pop_front();
        // The queue may be empty by now, so WaitIdle needs this flag to see that a callable is
        // still running.
        running_ = true;
        lock.unlock();
        try {
            work();
        } catch (...) {
            engine::Log::Error("A service callback failed on the worker thread");
        }
        lock.lock();
        running_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace sdk
