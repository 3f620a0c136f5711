/*
 * Records when scene activation becomes allowed, and completes an operation once.
 */
#include "engine/core/AsyncOperation.h"

#include "engine/core/Runtime.h"

namespace engine {

void AsyncOperation::SetAllowSceneActivation(bool allow) {
    // Only a change from false to true stamps the frame.
    if (allow && !allowActivation_) {
        if (auto* rt = Runtime::TryCurrent()) allowedFrame_ = rt->frameCount();
    }
    allowActivation_ = allow;
}

void AsyncOperation::Finish() {
    if (done_) return;
    // Set before the raise, so a handler calling Finish again returns at once.
    done_ = true;
    completed.Invoke(*this);
}

}  // namespace engine
