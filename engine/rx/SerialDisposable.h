#pragma once
#include "engine/rx/Disposable.h"
#include "engine/rx/IDisposable.h"

namespace engine {

// Holds one subscription at a time: setting a new one disposes the one it replaces. Once
// disposed, anything set is disposed at once. Going out of scope disposes what it holds.
class SerialDisposable final : public IDisposable {
public:
    SerialDisposable() = default;
    ~SerialDisposable() override;
    SerialDisposable(const SerialDisposable&) = delete;
    SerialDisposable& operator=(const SerialDisposable&) = delete;

    [[nodiscard]] const Disposable& disposable() const noexcept { return current_; }
    void SetDisposable(Disposable next);

    void Dispose() override;
    [[nodiscard]] bool IsDisposed() const noexcept override { return disposed_; }
    bool NotifyEnd(std::function<void()> onEnd) override;

private:
    Disposable current_;
    bool disposed_ = false;
    detail::EndCallbacks ends_;
};

}  // namespace engine
