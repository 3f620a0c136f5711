/*
 * Small structs that are told apart by their type: GameUtils passes that type to the router, so
 * each kind of news has its own struct.
 */
#pragma once
#include "game/framework/AppOpenAdState.h"
#include "game/framework/FirebaseAction.h"

namespace Quenby {

// The records raised on the message router.
struct GameMessages {
    struct InternetMessage {
        bool isConnected = true;
    };
    struct AppOpenAdMessage {
        ::Quenby::AppOpenAdState AppOpenAdState = ::Quenby::AppOpenAdState::NONE;
    };
    struct FirebaseMessage {
        ::Quenby::FirebaseAction FirebaseMessageAction = ::Quenby::FirebaseAction::None;
    };
};

}  // namespace Quenby
