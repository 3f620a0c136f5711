/*
 * Keeps a time-ordered schedule on the main thread and passes due work to a worker thread or runs
 * it in place. The schedule is meant for the main thread alone and has no lock; the queue of
 * handed-over work, the busy and stop flags and the jitter state are shared under one mutex. Work
 * moves from Schedule through Pump to the queue, and Run takes it off one item at a time, so
 * deliveries never overlap.
 */
#include "sdk/SdkThread.h"

#include <exception>

namespace sdk {

SdkThread::SdkThread(bool worker) : worker_(worker) {
    if (worker_) thread_ = std::thread([this] { Run(); });
}

SdkThread::~SdkThread() {
    {
        // Work still in the queue is dropped, but an item already running is finished before join
        // returns.
        std::lock_guard lock(mutex_);
        stop_ = true;
        handed_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SdkThread::SetJitter(std::uint32_t seed, int maxYields) {
    std::lock_guard lock(mutex_);
    // The generator in Run only shifts and xors, so a zero state would stay zero for ever; a zero
    // seed becomes 1.
    jitterState_ = seed ? seed : 1;
    maxYields_ = maxYields;
}

void SdkThread::Schedule(double due, std::function<bool()> atDue, std::function<void()> deliver) {
    scheduled_.emplace(std::make_pair(due, sequence_++), Item{std::move(atDue), std::move(deliver)});
}

std::size_t SdkThread::Waiting() const { return scheduled_.size(); }

void SdkThread::Cancel() { scheduled_.clear(); }

void SdkThread::Pump(double now) {
    // Most frames have nothing due; return before making the list, which allocates even empty.
    if (scheduled_.empty() || scheduled_.begin()->first.first > now) return;
    // Work that runs inline may schedule more; what it schedules for now waits for the next pump.
    std::deque<std::function<void()>> due;
    while (!scheduled_.empty() && scheduled_.begin()->first.first <= now) {
        Item item = std::move(scheduled_.begin()->second);
        // Erased before atDue runs, because atDue may schedule more. What it adds with a due time
        // up to `now` is picked up by this same loop.
        scheduled_.erase(scheduled_.begin());
        if (item.atDue && !item.atDue()) continue;
        if (item.deliver) due.push_back(std::move(item.deliver));
    }
    if (due.empty()) return;
    if (!worker_) {
        for (auto& work : due) {
            try {
                work();
            } catch (...) {
                // A listener that throws must not stop the SDK; the game guards its own work.
            }
        }
        return;
    }
    {
        std::lock_guard lock(mutex_);
        for (auto& work : due) handed_.push_back(std::move(work));
    }
    wake_.notify_one();
    if (waitForDelivery_) Flush();
}

void SdkThread::Flush() {
    if (!worker_) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (handed_.empty() && !busy_); });
}

void SdkThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !handed_.empty(); });
        if (stop_) break;
        std::function<void()> work = std::move(handed_.front());
        handed_.pop_front();
        busy_ = true;
        int yields = 0;
        if (maxYields_ > 0) {
            jitterState_ ^= jitterState_ << 13;
            jitterState_ ^= jitterState_ >> 17;
            jitterState_ ^= jitterState_ << 5;
            yields = static_cast<int>(jitterState_ % static_cast<std::uint32_t>(maxYields_ + 1));
        }
        lock.unlock();
        for (int i = 0; i < yields; ++i) std::this_thread::yield();
        try {
            work();
        } catch (...) {
        }
        // Destroys the callback and its captures outside the lock and before Flush can see the
        // worker idle.
        work = nullptr;
        lock.lock();
        busy_ = false;
        if (handed_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace sdk
