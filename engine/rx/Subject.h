#pragma once
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/rx/IDisposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Observer.h"

namespace engine {

namespace detail {
template <class T>
class SubjectState {
public:
    enum class Status { Running, Completed, Failed };

    struct Slot {
        long long id;  // 0 once removed
        Observer<T> observer;
    };

    Disposable Add(const Observer<T>& observer, const std::shared_ptr<SubjectState>& self);
    void Remove(long long id) {
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if (it->id != id) continue;
            if (dispatching > 0) {
                // The pass walks the list by index; the slot is only blanked and swept after it.
                it->id = 0;
                it->observer = Observer<T>();
                dirty = true;
            } else {
                slots.erase(it);
            }
            return;
        }
    }
    void Sweep() {
        if (dispatching > 0 || !dirty) return;
        std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
        dirty = false;
    }

    std::vector<Slot> slots;
    Status status = Status::Running;
    std::exception_ptr error;
    long long nextId = 0;
    int dispatching = 0;
    bool dirty = false;
};

// Removes one subscriber from its subject; refers to the subject weakly so that a subscription
// kept after the subject has gone disposes harmlessly.
template <class T>
class SubjectSubscription final : public IDisposable {
public:
    SubjectSubscription(std::weak_ptr<SubjectState<T>> subject, long long id) noexcept
        : subject_(std::move(subject)), id_(id) {}
    void Dispose() override {
        if (auto s = subject_.lock()) s->Remove(id_);
        subject_.reset();
    }
    [[nodiscard]] bool IsDisposed() const noexcept override { return subject_.expired(); }

private:
    std::weak_ptr<SubjectState<T>> subject_;
    long long id_;
};

template <class T>
Disposable SubjectState<T>::Add(const Observer<T>& observer, const std::shared_ptr<SubjectState>& self) {
    if (status == Status::Completed) {
        observer.OnCompleted();
        return {};
    }
    if (status == Status::Failed) {
        observer.OnError(error);
        return {};
    }
    long long id = ++nextId;
    slots.push_back(Slot{id, observer});
    return Disposable(std::make_shared<SubjectSubscription<T>>(self, id));
}
}  // namespace detail

// A hot stream that its owner pushes values into. Every current subscriber gets each value, in
// the order they subscribed. Subscribers added while a value is being delivered get the next
// one; one removed meanwhile is not called again. After OnCompleted or OnError, later calls are
// ignored and a new subscriber is told at once how it ended. Copies share one subject.
template <class T>
class Subject {
public:
    Subject() : state_(std::make_shared<detail::SubjectState<T>>()) {}

    void OnNext(const T& value) const {
        auto s = state_;
        if (s->status != detail::SubjectState<T>::Status::Running) return;
        ++s->dispatching;
        const std::size_t count = s->slots.size();
        for (std::size_t i = 0; i < count && i < s->slots.size(); ++i) {
            if (s->slots[i].id == 0) continue;
            // Copied: a subscriber may grow the list (moving its slots) while it runs.
            Observer<T> observer = s->slots[i].observer;
            observer.OnNext(value);
        }
        --s->dispatching;
        s->Sweep();
    }

    void OnError(std::exception_ptr error) const {
        auto s = state_;
        if (s->status != detail::SubjectState<T>::Status::Running) return;
        s->status = detail::SubjectState<T>::Status::Failed;
        s->error = error;
        for (auto& slot : TakeSlots(*s))
            if (slot.id != 0) slot.observer.OnError(error);
    }

    void OnCompleted() const {
        auto s = state_;
        if (s->status != detail::SubjectState<T>::Status::Running) return;
        s->status = detail::SubjectState<T>::Status::Completed;
        for (auto& slot : TakeSlots(*s))
            if (slot.id != 0) slot.observer.OnCompleted();
    }

    [[nodiscard]] bool HasObservers() const noexcept {
        for (const auto& slot : state_->slots)
            if (slot.id != 0) return true;
        return false;
    }

    [[nodiscard]] Observable<T> AsObservable() const {
        return Observable<T>::Create([state = state_](const Observer<T>& o) { return state->Add(o, state); });
    }
    operator Observable<T>() const { return AsObservable(); }

    template <class... Handlers>
    Disposable Subscribe(Handlers&&... handlers) const {
        return AsObservable().Subscribe(std::forward<Handlers>(handlers)...);
    }

private:
    static std::vector<typename detail::SubjectState<T>::Slot> TakeSlots(detail::SubjectState<T>& s) {
        auto slots = std::move(s.slots);
        s.slots.clear();
        s.dirty = false;
        return slots;
    }

    std::shared_ptr<detail::SubjectState<T>> state_;
};

}  // namespace engine
