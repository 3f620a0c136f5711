#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Runtime;

// Work posted from any thread, run on the main thread at the start of the next frame in the
// order each thread posted it. Work posted while the queue drains waits for the next frame.
class MainThreadQueue {
public:
    // The world's queue, drained first in the frame's main-thread step. It is made with the world
    // and stays in place, so a thread that holds the world may post through it at any time.
    [[nodiscard]] static MainThreadQueue& Of(Runtime& runtime);

    void Post(std::function<void()> work);
    // Runs what was queued when the call began; returns how many items ran.
    size_t Drain();
    [[nodiscard]] size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
