#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

// Work that completes over frames: scene loads, addressed requests, downloads. The runtime
// advances every registered operation once a frame, after routines and timers.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    [[nodiscard]] float progress() const noexcept { return progress_; }
    [[nodiscard]] bool isDone() const noexcept { return done_; }
    [[nodiscard]] bool allowSceneActivation() const noexcept { return allowActivation_; }
    void SetAllowSceneActivation(bool allow);
    [[nodiscard]] long long allowedFrame() const noexcept { return allowedFrame_; }
    int priority = 0;

    // Raised once, when the operation is done.
    Event<AsyncOperation&> completed;

    // Called once a frame while registered; returns false once it need not be called again.
    virtual bool Advance() { return !done_; }
    // Advance as the frame calls it: an Advance that throws is logged and ends the operation as
    // failed, once, so that a broken operation does not throw again every frame.
    bool Step() noexcept;

protected:
    // Ends the operation after its Advance threw `error`. The default only marks it done;
    // operations with a status of their own record the failure there.
    virtual void Abandon(const std::string& error);
    void SetProgress(float p) noexcept { progress_ = p; }
    // Marks the operation done and raises `completed`.
    void Finish();

private:
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    long long allowedFrame_ = -1;
};

}  // namespace engine
