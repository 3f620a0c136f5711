/*
 * Gives an event id's text for the dispatcher's log lines; values outside the switch fall through
 * to their number, so 7 gives "7".
 */
#include "game/framework/EventDispatcher/EventID.h"

namespace EventDispatcher {

std::string ToString(EventID id) {
    switch (id) {
        case EventID::NONE: return "NONE";
        case EventID::START_GAME: return "START_GAME";
        case EventID::ENEMY_COMPLETE_TURN: return "ENEMY_COMPLETE_TURN";
        case EventID::COIN_GEM_CHANGE: return "COIN_GEM_CHANGE";
    }
    return std::to_string(static_cast<int>(id));
}

}  // namespace EventDispatcher
