#pragma once
#include <memory>

#include "game/framework/Delegate.h"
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
    static void AddHandler(Delegate<const T&> callback) {
        if (auto router = Router()) router->AddHandler<T>(std::move(callback));
    }
    template <class T>
    static void RemoveHandler(const Delegate<const T&>& callback) {
        if (auto router = Router()) router->RemoveHandler<T>(callback);
    }

private:
    // Null, with an error, when no router is registered (the start-up hook has not run).
    static std::shared_ptr<MessageRouter> Router();
};

}  // namespace Quenby
