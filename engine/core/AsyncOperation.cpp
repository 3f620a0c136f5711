/*
 * Turns a throw from Advance into a logged failure that ends the operation through Abandon and, by
 * default, Finish.
 */
#include "engine/core/AsyncOperation.h"

#include <exception>

#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"

namespace engine {

void AsyncOperation::SetAllowSceneActivation(bool allow) {
    // Only a change from false to true stamps the frame; repeating true keeps the earlier one.
    if (allow && !allowActivation_) {
        if (auto* rt = Runtime::TryCurrent()) allowedFrame_ = rt->frameCount();
    }
    allowActivation_ = allow;
}

bool AsyncOperation::Step() noexcept {
    std::string error;
    try {
        return Advance();
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "an unknown error";
    }
    ReportCallbackFailure("An asynchronous operation", nullptr, error);
    // Overrides of Abandon and `completed` handlers may throw too, and Step is noexcept.
    Guarded([&] { Abandon(error); }, "An asynchronous operation's failure");
    return false;
}

void AsyncOperation::Abandon(const std::string&) { Finish(); }

void AsyncOperation::Finish() {
    if (done_) return;
    // Set before the event, so a handler that reaches Finish again returns at once.
    done_ = true;
    completed.Invoke(*this);
}

}  // namespace engine
