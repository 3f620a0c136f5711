/*
 * Resolves the router afresh on each call and passes a null on, which makes the GameUtils callers
 * do nothing.
 */
#include "game/framework/GameUtils.h"

#include "engine/platform/Log.h"

namespace Quenby {

std::shared_ptr<MessageRouter> GameUtils::Router() {
    auto router = ServiceFactory::Instance().Resolve<MessageRouter>();
    if (!router) engine::Log::Error("GameUtils: no MessageRouter is registered in the ServiceFactory");
    return router;
}

}  // namespace Quenby
