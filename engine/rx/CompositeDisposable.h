#pragma once
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/rx/IDisposable.h"

namespace engine {

// A group of subscriptions released together. Once disposed, anything added is disposed at
// once. Going out of scope disposes the group, so an owner that dies cannot be called back by
// the subscriptions it kept here.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable() override;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    void Add(Disposable item);
    void Dispose() override;
    [[nodiscard]] bool IsDisposed() const noexcept override { return disposed_; }
    bool NotifyEnd(std::function<void()> onEnd) override;

private:
    std::vector<Disposable> items_;
    bool disposed_ = false;
    detail::EndCallbacks ends_;
};

}  // namespace engine
