#pragma once
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

namespace detail {
struct AddressableStore;
}

enum class AsyncOperationStatus { None, Succeeded, Failed };

// One request for addressed content by key. It completes in a later frame than the one that
// made it (after the configured latency), on the main thread, in the asynchronous-operation
// phase.
class AddressableRequest final : public AsyncOperation {
public:
    AddressableRequest(std::string key, std::shared_ptr<detail::AddressableStore> store);
    ~AddressableRequest() override;

    [[nodiscard]] const std::string& key() const noexcept { return key_; }
    [[nodiscard]] AsyncOperationStatus Status() const noexcept { return status_; }
    // The loaded template; null until the request succeeds, and again once it is released.
    [[nodiscard]] GameObject* Result() const noexcept { return result_.Get(); }
    // Why the request failed; empty otherwise.
    [[nodiscard]] const std::string& error() const noexcept { return error_; }
    [[nodiscard]] bool IsReleased() const noexcept { return released_; }

    // Raised once, when the request completes (succeeded or failed).
    Event<AddressableRequest&> Completed;

    // Gives up this request's hold on the content; the template goes once no request holds it.
    void Release();

    bool Advance() override;

protected:
    void Abandon(const std::string& error) override;

private:
    void Complete();

    std::string key_;
    // The world's store of loaded content; a request that outlives its world touches nothing.
    std::weak_ptr<detail::AddressableStore> store_;
    long long startFrame_ = 0;
    double startTime_ = 0;
    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    Ref<GameObject> result_;
    std::string error_;
    bool holds_ = false;
    bool released_ = false;
};

}  // namespace engine
