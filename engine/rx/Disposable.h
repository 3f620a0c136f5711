#pragma once
#include <functional>
#include <memory>

#include "engine/rx/IDisposable.h"

namespace engine {

class Component;
class CompositeDisposable;

// A copyable handle to something disposable; every copy releases the same target. An empty
// handle disposes nothing. Dropping a handle never disposes its target: subscriptions run until
// disposed, completed, or tied to a component with AddTo.
class Disposable {
public:
    Disposable() noexcept = default;
    explicit Disposable(std::shared_ptr<IDisposable> target) noexcept : strong_(std::move(target)) {}

    // Runs `onDispose` once, at the first Dispose.
    [[nodiscard]] static Disposable Create(std::function<void()> onDispose);
    // A handle that does not keep its target alive; disposing it after the target has gone does
    // nothing. Streams hand these upstream so that no subscription owns the one that feeds it.
    [[nodiscard]] static Disposable Weak(const std::shared_ptr<IDisposable>& target) noexcept;

    void Dispose() const;
    // True for an empty handle, a target that has gone, or one already disposed.
    [[nodiscard]] bool IsDisposed() const noexcept;
    [[nodiscard]] bool IsEmpty() const noexcept { return !strong_ && weak_.expired(); }

    // Disposes this when the component is destroyed (at once when it is absent or already
    // destroyed). Returns this handle so a subscription can be kept and tied in one line.
    Disposable AddTo(Component& owner) const;
    Disposable AddTo(Component* owner) const;
    // Hands this to a group that disposes it with the rest.
    Disposable AddTo(CompositeDisposable& group) const;

private:
    [[nodiscard]] std::shared_ptr<IDisposable> Target() const noexcept {
        return strong_ ? strong_ : weak_.lock();
    }
    std::shared_ptr<IDisposable> strong_;
    std::weak_ptr<IDisposable> weak_;
};

}  // namespace engine
