#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sdk {

// How a simulated service hands its results back: from a thread of its own, as the real
// services do, or inline at the moment the request is due (deterministic tests).
enum class CallbackMode { Worker, Inline };

// One background thread that runs posted work in order. It is joined when the worker goes, so
// nothing it runs outlives the service (and the world) that owns it.
class ServiceWorker {
public:
    ServiceWorker() = default;
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    void Post(std::function<void()> work);
    // Blocks until everything posted so far has run. The services call it at the top of each
    // frame, so an answer that is due lands in the same frame on every run, however the
    // threads are scheduled.
    void WaitIdle();
    // Finishes the queued work and joins the thread.
    void Stop();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool running_ = false;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace sdk
