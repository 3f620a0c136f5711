#pragma once
#include <memory>

#include "engine/content/AddressableRequest.h"

namespace engine {

// A value handle to an addressed request. Routines wait for it with `co_await handle`; two
// requests for the same key give two handles.
class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<AddressableRequest> request) : request_(std::move(request)) {}

    [[nodiscard]] bool IsValid() const noexcept { return request_ != nullptr; }
    [[nodiscard]] bool IsDone() const noexcept { return request_ && request_->isDone(); }
    [[nodiscard]] AsyncOperationStatus Status() const noexcept {
        return request_ ? request_->Status() : AsyncOperationStatus::None;
    }
    [[nodiscard]] GameObject* Result() const noexcept { return request_ ? request_->Result() : nullptr; }
    [[nodiscard]] std::string error() const { return request_ ? request_->error() : std::string("invalid handle"); }
    // Raised once when the request completes. Handlers added after that never run.
    [[nodiscard]] Event<AddressableRequest&>* Completed() const noexcept {
        return request_ ? &request_->Completed : nullptr;
    }
    void Release() {
        if (request_) request_->Release();
    }

    [[nodiscard]] const std::shared_ptr<AddressableRequest>& request() const noexcept { return request_; }
    // Lets a routine wait for the request.
    operator std::shared_ptr<AsyncOperation>() const { return request_; }
    friend bool operator==(const AsyncOperationHandle& a, const AsyncOperationHandle& b) noexcept {
        return a.request_ == b.request_;
    }

private:
    std::shared_ptr<AddressableRequest> request_;
};

}  // namespace engine
