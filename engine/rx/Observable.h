#pragma once
#include <cmath>
#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/IDisposable.h"
#include "engine/rx/Observer.h"
#include "engine/rx/Scheduler.h"
#include "engine/rx/SerialDisposable.h"
#include "engine/rx/TimeoutException.h"
#include "engine/rx/Unit.h"

namespace engine {

namespace detail {
// The value an engine::Event<Args...> carries into a stream: Unit, the single argument, or a
// tuple of them.
template <class... Args>
struct EventValueOf {
    using type = std::tuple<std::decay_t<Args>...>;
};
template <>
struct EventValueOf<> {
    using type = Unit;
};
template <class A>
struct EventValueOf<A> {
    using type = std::decay_t<A>;
};
template <class... Args>
using EventValue = typename EventValueOf<Args...>::type;

// One handler added to an event. The event owns the handler; the subscription holds this link,
// which the handler clears when the event drops it, so disposing after the event has gone is
// harmless.
template <class... Args>
class EventLink final : public IDisposable {
public:
    explicit EventLink(Event<Args...>* event) noexcept : event_(event) {}
    void Dispose() override {
        if (Event<Args...>* e = std::exchange(event_, nullptr)) e->Remove(id_);
    }
    [[nodiscard]] bool IsDisposed() const noexcept override { return event_ == nullptr; }
    void SetId(int id) noexcept { id_ = id; }
    void Detach() noexcept { event_ = nullptr; }

private:
    Event<Args...>* event_;
    int id_ = 0;
};

template <class... Args>
class EventDetacher {
public:
    explicit EventDetacher(std::shared_ptr<EventLink<Args...>> link) noexcept : link_(std::move(link)) {}
    ~EventDetacher() { link_->Detach(); }
    EventDetacher(const EventDetacher&) = delete;
    EventDetacher& operator=(const EventDetacher&) = delete;

private:
    std::shared_ptr<EventLink<Args...>> link_;
};

inline std::exception_ptr NotANumber(const char* what) {
    return std::make_exception_ptr(std::invalid_argument(std::string(what) + " was given a time that is not a number"));
}
}  // namespace detail

// A cold stream of T: each subscriber gets its own run of the producer (its own timer, its own
// event handler). A copyable handle; copies share the producer's recipe, not its runs. Values
// arrive on the main thread, through the frame's timer pass or whoever raises them.
template <class T>
class Observable {
public:
    using NextHandler = typename Observer<T>::NextHandler;
    using ErrorHandler = typename Observer<T>::ErrorHandler;
    using CompletedHandler = typename Observer<T>::CompletedHandler;
    // Starts one run for `observer` and returns the handle that stops it. The producer owns the
    // observer for as long as it may call it; the returned handle must not own the observer.
    using SubscribeFunction = std::function<Disposable(const Observer<T>&)>;

    // Unset: subscribing reports an error to the subscriber.
    Observable() = default;

    [[nodiscard]] static Observable Create(SubscribeFunction subscribe) {
        Observable o;
        if (subscribe) o.subscribe_ = std::make_shared<const SubscribeFunction>(std::move(subscribe));
        return o;
    }

    // The returned handle ends the subscription; dropping it does not. It does not keep the
    // subscription alive either: once the producer is done with it, the handle reads disposed.
    Disposable Subscribe(const Observer<T>& observer) const {
        auto state = observer.state_;
        if (!state) return {};
        if (!subscribe_) {
            observer.OnError(std::make_exception_ptr(std::logic_error("Subscribed to an observable that was never set")));
            return {};
        }
        Disposable upstream;
        try {
            upstream = (*subscribe_)(observer);
        } catch (...) {
            observer.OnError(std::current_exception());
        }
        state->Attach(std::move(upstream));
        return Disposable::Weak(state);
    }
    Disposable Subscribe(NextHandler onNext) const { return Subscribe(Observer<T>(std::move(onNext))); }
    Disposable Subscribe(NextHandler onNext, ErrorHandler onError) const {
        return Subscribe(Observer<T>(std::move(onNext), std::move(onError)));
    }
    Disposable Subscribe(NextHandler onNext, CompletedHandler onCompleted) const {
        return Subscribe(Observer<T>(std::move(onNext), {}, std::move(onCompleted)));
    }
    Disposable Subscribe(NextHandler onNext, ErrorHandler onError, CompletedHandler onCompleted) const {
        return Subscribe(Observer<T>(std::move(onNext), std::move(onError), std::move(onCompleted)));
    }

    // ---- Sources

    [[nodiscard]] static Observable Return(T value) {
        return Create([value = std::move(value)](const Observer<T>& o) {
            o.OnNext(value);
            o.OnCompleted();
            return Disposable();
        });
    }
    [[nodiscard]] static Observable Empty() {
        return Create([](const Observer<T>& o) {
            o.OnCompleted();
            return Disposable();
        });
    }
    [[nodiscard]] static Observable Never() {
        return Create([](const Observer<T>&) { return Disposable(); });
    }

    // Ticks 0, 1, 2 ... every `seconds`, the first `seconds` after subscribing.
    [[nodiscard]] static Observable Interval(double seconds, Scheduler scheduler = Scheduler::MainThread())
        requires std::same_as<T, long long>
    {
        return Timer(seconds, seconds, scheduler);
    }
    // One tick (0) `dueSeconds` after subscribing, then completion.
    [[nodiscard]] static Observable Timer(double dueSeconds, Scheduler scheduler = Scheduler::MainThread())
        requires std::same_as<T, long long>
    {
        return Create([dueSeconds, scheduler](const Observer<T>& o) -> Disposable {
            if (std::isnan(dueSeconds)) {
                o.OnError(detail::NotANumber("Timer"));
                return {};
            }
            return scheduler.Schedule(dueSeconds, [o] {
                o.OnNext(0);
                o.OnCompleted();
            });
        });
    }
    // Ticks 0, 1, 2 ...: the first `dueSeconds` after subscribing, then every `periodSeconds`.
    [[nodiscard]] static Observable Timer(double dueSeconds, double periodSeconds,
                                          Scheduler scheduler = Scheduler::MainThread())
        requires std::same_as<T, long long>
    {
        return Create([dueSeconds, periodSeconds, scheduler](const Observer<T>& o) -> Disposable {
            if (std::isnan(dueSeconds) || std::isnan(periodSeconds)) {
                o.OnError(detail::NotANumber("Timer"));
                return {};
            }
            return scheduler.SchedulePeriodic(dueSeconds, periodSeconds, [o, tick = 0LL]() mutable { o.OnNext(tick++); });
        });
    }

    // Each raise of `event` while subscribed. The event must outlive this observable's use
    // (subscribing reaches it); a subscription whose event has gone simply stops.
    template <class... Args>
    [[nodiscard]] static Observable FromEvent(Event<Args...>& event)
        requires std::same_as<T, detail::EventValue<Args...>>
    {
        Event<Args...>* source = &event;
        return Create([source](const Observer<T>& o) -> Disposable {
            auto link = std::make_shared<detail::EventLink<Args...>>(source);
            auto detacher = std::make_shared<detail::EventDetacher<Args...>>(link);
            link->SetId(source->Add([o, detacher](Args... args) {
                if constexpr (sizeof...(Args) == 0) o.OnNext(Unit{});
                else if constexpr (sizeof...(Args) == 1) o.OnNext(args...);
                else o.OnNext(T(args...));
            }));
            return Disposable(link);
        });
    }

    // Every value of every source, in the order they arrive; completes when all have completed;
    // the first error ends it and stops the rest.
    [[nodiscard]] static Observable Merge(std::vector<Observable> sources) {
        return Create([sources = std::move(sources)](const Observer<T>& down) -> Disposable {
            if (sources.empty()) {
                down.OnCompleted();
                return {};
            }
            auto remaining = std::make_shared<std::size_t>(sources.size());
            auto group = std::make_shared<CompositeDisposable>();
            for (const Observable& source : sources) {
                group->Add(source.Subscribe(Observer<T>(
                    [down](const T& v) { down.OnNext(v); }, [down](std::exception_ptr e) { down.OnError(std::move(e)); },
                    [down, remaining] {
                        if (--*remaining == 0) down.OnCompleted();
                    })));
                if (down.IsStopped()) break;
            }
            return Disposable(group);
        });
    }

    // ---- Operators. A predicate, selector or comparison that throws ends the stream with that
    // error.

    [[nodiscard]] Observable Where(std::function<bool(const T&)> predicate) const {
        return Lift<T>([predicate = std::move(predicate)](const Observer<T>& down) {
            return [down, predicate](const T& v) {
                bool pass = false;
                try {
                    pass = predicate(v);
                } catch (...) {
                    down.OnError(std::current_exception());
                    return;
                }
                if (pass) down.OnNext(v);
            };
        });
    }

    template <class F, class R = std::decay_t<std::invoke_result_t<F&, const T&>>>
    [[nodiscard]] Observable<R> Select(F selector) const {
        static_assert(!std::is_void_v<R>, "Select needs a selector that returns a value");
        return Lift<R>([selector = std::move(selector)](const Observer<R>& down) {
            return [down, selector](const T& v) mutable {
                std::optional<R> out;
                try {
                    out.emplace(selector(v));
                } catch (...) {
                    down.OnError(std::current_exception());
                    return;
                }
                down.OnNext(*out);
            };
        });
    }

    // Drops each value equal to the one before it; the first always passes.
    [[nodiscard]] Observable DistinctUntilChanged() const
        requires std::equality_comparable<T>
    {
        return Lift<T>([](const Observer<T>& down) {
            return [down, last = std::optional<T>()](const T& v) mutable {
                try {
                    if (last && *last == v) return;
                    last = v;
                } catch (...) {
                    down.OnError(std::current_exception());
                    return;
                }
                down.OnNext(v);
            };
        });
    }

    // The first `count` values, then completion (at once for zero).
    [[nodiscard]] Observable Take(int count) const {
        if (count < 0) return Failed(std::make_exception_ptr(std::invalid_argument("Take needs a count of zero or more")));
        if (count == 0) return Empty();
        return Lift<T>([count](const Observer<T>& down) {
            return [down, left = count](const T& v) mutable {
                if (left <= 0) return;
                --left;
                down.OnNext(v);
                if (left == 0) down.OnCompleted();
            };
        });
    }

    // The first value, then completion; an error when the source completes without one.
    [[nodiscard]] Observable First() const {
        auto source = *this;
        return Create([source](const Observer<T>& down) {
            return source.Subscribe(Observer<T>(
                [down](const T& v) {
                    down.OnNext(v);
                    down.OnCompleted();
                },
                [down](std::exception_ptr e) { down.OnError(std::move(e)); },
                [down] {
                    down.OnError(std::make_exception_ptr(std::runtime_error("First: the stream completed without a value")));
                }));
        });
    }

    // Ends with a TimeoutException when `seconds` pass after subscribing, or after the latest
    // value, without a value.
    [[nodiscard]] Observable Timeout(double seconds, Scheduler scheduler = Scheduler::MainThread()) const {
        auto source = *this;
        return Create([source, seconds, scheduler](const Observer<T>& down) -> Disposable {
            if (std::isnan(seconds)) {
                down.OnError(detail::NotANumber("Timeout"));
                return {};
            }
            auto timer = std::make_shared<SerialDisposable>();
            auto expire = [down, seconds] { down.OnError(std::make_exception_ptr(TimeoutException(seconds))); };
            timer->SetDisposable(scheduler.Schedule(seconds, expire));
            auto group = std::make_shared<CompositeDisposable>();
            group->Add(Disposable(timer));
            group->Add(source.Subscribe(Observer<T>(
                [down, timer, scheduler, seconds, expire](const T& v) {
                    timer->SetDisposable(scheduler.Schedule(seconds, expire));
                    down.OnNext(v);
                },
                [down, timer](std::exception_ptr e) {
                    timer->Dispose();
                    down.OnError(std::move(e));
                },
                [down, timer] {
                    timer->Dispose();
                    down.OnCompleted();
                })));
            return Disposable(group);
        });
    }

private:
    template <class U>
    friend class Observable;

    [[nodiscard]] static Observable Failed(std::exception_ptr error) {
        return Create([error](const Observer<T>& o) {
            o.OnError(error);
            return Disposable();
        });
    }

    // An operator that reshapes values and passes errors and completion through unchanged:
    // `makeOnNext(down)` builds the on-next handler that feeds `down`.
    template <class R, class MakeOnNext>
    [[nodiscard]] Observable<R> Lift(MakeOnNext makeOnNext) const {
        auto source = *this;
        return Observable<R>::Create([source, makeOnNext = std::move(makeOnNext)](const Observer<R>& down) {
            return source.Subscribe(Observer<T>(makeOnNext(down), [down](std::exception_ptr e) { down.OnError(std::move(e)); },
                                                [down] { down.OnCompleted(); }));
        });
    }

    std::shared_ptr<const SubscribeFunction> subscribe_;
};

}  // namespace engine
