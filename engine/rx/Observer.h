#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/IDisposable.h"

namespace engine {

template <class T>
class Observable;

namespace detail {
// Logs an error that reached a subscriber without an error handler.
void ReportUnhandledError(std::exception_ptr error) noexcept;
// Logs an exception thrown by a subscriber's own handler.
void ReportHandlerError(std::string_view handler, std::exception_ptr error) noexcept;

// One subscriber: its handlers and the subscription that feeds it. Whoever produces its values
// owns it; it holds only the handle its upstream gave back, and such handles never own an
// observer, so no chain of operators forms an ownership cycle.
template <class T>
class ObserverState final : public IDisposable {
public:
    using NextHandler = std::function<void(const T&)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;
    using CompletedHandler = std::function<void()>;

    ObserverState(NextHandler onNext, ErrorHandler onError, CompletedHandler onCompleted)
        : onNext_(std::move(onNext)), onError_(std::move(onError)), onCompleted_(std::move(onCompleted)) {}
    // A subscriber its producer dropped without an end (a stream that never ends, given up)
    // has ended all the same.
    ~ObserverState() override { ends_.Run(); }
    ObserverState(const ObserverState&) = delete;
    ObserverState& operator=(const ObserverState&) = delete;

    void Next(const T& value) {
        if (status_ != Status::Open || !onNext_) return;
        try {
            onNext_(value);
        } catch (...) {
            // A throwing subscriber ends its own subscription, like an error nobody handles.
            auto error = std::current_exception();
            Dispose();
            ReportHandlerError("on-next", error);
        }
    }

    void Error(std::exception_ptr error) {
        if (status_ != Status::Open) return;
        status_ = Status::Closed;
        ReleaseUpstream();
        if (!onError_) {
            ReportUnhandledError(error);
        } else {
            try {
                onError_(error);
            } catch (...) {
                ReportHandlerError("on-error", std::current_exception());
            }
        }
        ends_.Run();
    }

    void Completed() {
        if (status_ != Status::Open) return;
        status_ = Status::Closed;
        ReleaseUpstream();
        if (onCompleted_) {
            try {
                onCompleted_();
            } catch (...) {
                ReportHandlerError("on-completed", std::current_exception());
            }
        }
        ends_.Run();
    }

    // The upstream's handle; released at once when this subscriber has already closed.
    void Attach(Disposable upstream) {
        if (status_ != Status::Open) {
            upstream.Dispose();
            return;
        }
        if (upstream_.IsEmpty()) {
            upstream_ = std::move(upstream);
            return;
        }
        // The same observer subscribed to a second source: keep both.
        auto both = std::make_shared<CompositeDisposable>();
        both->Add(std::move(upstream_));
        both->Add(std::move(upstream));
        upstream_ = Disposable(both);
    }

    void Dispose() override {
        if (status_ != Status::Open) return;
        status_ = Status::Closed;
        ReleaseUpstream();
        ends_.Run();
    }
    [[nodiscard]] bool IsDisposed() const noexcept override { return status_ != Status::Open; }
    bool NotifyEnd(std::function<void()> onEnd) override {
        return ends_.AddOrRun(status_ != Status::Open, std::move(onEnd));
    }

private:
    enum class Status { Open, Closed };

    void ReleaseUpstream() {
        Disposable upstream = std::move(upstream_);
        upstream_ = Disposable();
        upstream.Dispose();
    }

    NextHandler onNext_;
    ErrorHandler onError_;
    CompletedHandler onCompleted_;
    Disposable upstream_;
    Status status_ = Status::Open;
    EndCallbacks ends_;
};
}  // namespace detail

// The receiving end of a stream: on-next for each value, then at most one of on-error or
// on-completed. Once it has ended, or its subscription has been disposed, nothing more reaches
// its handlers. Copies share one subscriber. Exceptions never leave it: a throwing handler is
// logged and ends the subscription, and an error with no error handler is logged.
template <class T>
class Observer {
public:
    using NextHandler = typename detail::ObserverState<T>::NextHandler;
    using ErrorHandler = typename detail::ObserverState<T>::ErrorHandler;
    using CompletedHandler = typename detail::ObserverState<T>::CompletedHandler;

    // Receives nothing.
    Observer() = default;
    explicit Observer(NextHandler onNext, ErrorHandler onError = {}, CompletedHandler onCompleted = {})
        : state_(std::make_shared<detail::ObserverState<T>>(std::move(onNext), std::move(onError),
                                                            std::move(onCompleted))) {}

    // Each call holds the subscriber for its duration: a handler may dispose the subscription
    // or drop the last reference to this observer.
    void OnNext(const T& value) const {
        if (auto s = state_) s->Next(value);
    }
    void OnError(std::exception_ptr error) const {
        if (auto s = state_) s->Error(std::move(error));
    }
    void OnCompleted() const {
        if (auto s = state_) s->Completed();
    }

    // Ended, disposed, or empty: handlers will not run again.
    [[nodiscard]] bool IsStopped() const noexcept { return !state_ || state_->IsDisposed(); }

private:
    template <class U>
    friend class Observable;
    std::shared_ptr<detail::ObserverState<T>> state_;
};

}  // namespace engine
