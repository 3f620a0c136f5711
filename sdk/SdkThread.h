#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace sdk {

// The thread a simulated SDK calls back on. Work is scheduled from the main thread for a
// moment of the world's real time; Pump (a frame hook) hands what is due over in that order,
// either to a worker thread of its own (as a real SDK calls back) or, inline, to the caller
// (deterministic tests). Listeners run outside every lock of this class.
class SdkThread {
public:
    explicit SdkThread(bool worker);
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    [[nodiscard]] bool worker() const noexcept { return worker_; }

    // Main thread: once the real time reaches `due` (ties keep scheduling order), `atDue` runs
    // in the pump on the main thread, where the SDK's own state changes; when it gives true (or
    // is empty) `deliver` is handed over to the SDK's thread, where the listeners are called.
    void Schedule(double due, std::function<bool()> atDue, std::function<void()> deliver);
    // Main thread: hands over everything due at `now`.
    void Pump(double now);
    // Blocks until the worker has run everything handed over so far (at once when inline).
    void Flush();
    // Scheduled work not yet handed over.
    [[nodiscard]] std::size_t Waiting() const;
    // Drops the scheduled work that was not handed over yet.
    void Cancel();

    // The worker spins a random number of yields (up to `maxYields`) before each item, so tests
    // see varied thread timings. Call before anything is scheduled.
    void SetJitter(std::uint32_t seed, int maxYields);
    // With a worker, the pump waits until the worker has called back what it handed over, so
    // each callback reaches the main-thread queue in the frame it fell due however fast frames
    // run (headless runs step far faster than real time). Off, the worker runs free.
    void SetWaitForDelivery(bool wait) noexcept { waitForDelivery_ = wait; }

private:
    void Run();

    const bool worker_;
    struct Item {
        std::function<bool()> atDue;
        std::function<void()> deliver;
    };
    std::map<std::pair<double, std::uint64_t>, Item> scheduled_;
    std::uint64_t sequence_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> handed_;
    bool busy_ = false;
    bool stop_ = false;
    std::uint32_t jitterState_ = 0;
    int maxYields_ = 0;
    bool waitForDelivery_ = true;
    std::thread thread_;
};

}  // namespace sdk
