#include "engine/rx/Disposable.h"

#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Log.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
namespace {

class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : action_(std::move(action)) {}

    void Dispose() override {
        if (disposed_) return;
        disposed_ = true;
        // Moved out first so that the action may dispose this again, or drop the last handle.
        auto action = std::move(action_);
        action_ = nullptr;
        if (action) {
            try {
                action();
            } catch (const std::exception& e) {
                Log::Exception(std::string("A dispose action threw: ") + e.what());
            } catch (...) {
                Log::Exception("A dispose action threw an unknown error");
            }
        }
        ends_.Run();
    }
    [[nodiscard]] bool IsDisposed() const noexcept override { return disposed_; }
    bool NotifyEnd(std::function<void()> onEnd) override { return ends_.AddOrRun(disposed_, std::move(onEnd)); }

private:
    std::function<void()> action_;
    bool disposed_ = false;
    detail::EndCallbacks ends_;
};

}  // namespace

Disposable Disposable::Create(std::function<void()> onDispose) {
    return Disposable(std::make_shared<ActionDisposable>(std::move(onDispose)));
}

Disposable Disposable::Weak(const std::shared_ptr<IDisposable>& target) noexcept {
    Disposable d;
    d.weak_ = target;
    return d;
}

void Disposable::Dispose() const {
    // The local shared pointer keeps the target alive until its Dispose returns, even if that call
    // drops the last other owner.
    if (auto target = Target()) target->Dispose();
}

bool Disposable::IsDisposed() const noexcept {
    auto target = Target();
    return !target || target->IsDisposed();
}

Disposable Disposable::AddTo(Component& owner) const {
    std::shared_ptr<IDisposable> target = Target();
    if (!target || target->IsDisposed()) return *this;
    const std::uint64_t key = owner.AddDestroyCallback([self = *this] { self.Dispose(); });
    if (!key) return *this;
    // A target that ends first (a timer that fired, a stream that completed, a disposal) takes
    // its tie back at once, so a component that lives on holds only what is still running.
    target->NotifyEnd([owner = Ref<Component>(&owner), key] {
        if (Component* c = owner.Get()) c->RemoveDestroyCallback(key);
    });
    return *this;
}

Disposable Disposable::AddTo(Component* owner) const {
    if (!owner) {
        Log::Error("AddTo was given no component: the subscription is disposed at once");
        Dispose();
        return *this;
    }
    return AddTo(*owner);
}

Disposable Disposable::AddTo(CompositeDisposable& group) const {
    group.Add(*this);
    return *this;
}

}  // namespace engine
