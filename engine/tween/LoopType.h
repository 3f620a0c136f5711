#pragma once
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// How a looping tween starts its next cycle: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

// Names for content ("Yoyo"); found by the reflection through argument-dependent lookup.
const std::vector<std::pair<LoopType, std::string_view>>& LumoraEnumNames(LoopType);

}  // namespace engine
