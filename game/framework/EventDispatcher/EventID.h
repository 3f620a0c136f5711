#pragma once
#include <string>

namespace EventDispatcher {

enum class EventID { NONE = 0, START_GAME = 1, ENEMY_COMPLETE_TURN = 2, COIN_GEM_CHANGE = 3 };

// The value's name, or its number for a value outside the list.
std::string ToString(EventID id);

}  // namespace EventDispatcher
