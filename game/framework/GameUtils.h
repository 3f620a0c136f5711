#pragma once
#include <memory>

#include "engine/rx/Observable.h"
#include "engine/core/Callback.h"
#include "game/framework/MessageRouter.h"
#include "game/framework/ServiceFactory.h"

namespace Quenby {

// The way game code reaches the message router: resolved from the locator on every call.
class GameUtils {
public:
    template <class M>
    static void RaiseMessage(const M& msg) {
        if (auto router = Router()) router->RaiseMessage(msg);
    }
    template <class T>
    static void AddHandler(engine::Callback<const T&> callback) {
        if (auto router = Router()) router->AddHandler<T>(std::move(callback));
    }
    template <class T>
    static void RemoveHandler(const engine::Callback<const T&>& callback) {
        if (auto router = Router()) router->RemoveHandler<T>(callback);
    }

    // The T messages as a stream: each subscription adds a router handler, and disposing it
    // removes that handler again.
    template <class T>
    static engine::Observable<T> AsObservable() {
        return engine::Observable<T>::Create([](const engine::Observer<T>& observer) {
            auto handler = engine::Callback<const T&>::From([observer](const T& message) { observer.OnNext(message); });
            AddHandler<T>(handler);
            return engine::Disposable::Create([handler] { RemoveHandler<T>(handler); });
        });
    }

private:
    // Null, with an error, when no router is registered (the start-up hook has not run).
    static std::shared_ptr<MessageRouter> Router();
};

}  // namespace Quenby
