#pragma once

namespace engine {

// Something that can be released once: a subscription, a scheduled timer, a group of them.
// Disposing a second time does nothing.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
    [[nodiscard]] virtual bool IsDisposed() const noexcept = 0;
};

}  // namespace engine
