#pragma once
#include <functional>

namespace engine {

// Something that can be released once: a subscription, a scheduled timer, a group of them.
// Disposing a second time does nothing.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
    [[nodiscard]] virtual bool IsDisposed() const noexcept = 0;
    // Runs `onEnd` once this has ended, disposed or done on its own (a timer that fired its last
    // time, a stream that completed), and at once when it already has. False when this kind
    // cannot tell; `onEnd` is then dropped unrun.
    virtual bool NotifyEnd(std::function<void()> onEnd) { return false; }
};

namespace detail {
// What waits for one disposable's end: run once, then gone.
class EndCallbacks {
public:
    void Add(std::function<void()> callback) {
        if (!callback) return;
        if (!pending_) {
            pending_ = std::move(callback);
            return;
        }
        pending_ = [first = std::move(pending_), second = std::move(callback)] {
            first();
            second();
        };
    }
    // Runs the callback now for a disposable that has already ended; waits with it otherwise.
    bool AddOrRun(bool ended, std::function<void()> callback) {
        if (!ended) Add(std::move(callback));
        else if (callback) callback();
        return true;
    }
    void Run() {
        if (!pending_) return;
        auto run = std::move(pending_);
        pending_ = nullptr;
        run();
    }

private:
    std::function<void()> pending_;
};
}  // namespace detail

}  // namespace engine
