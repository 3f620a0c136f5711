/*
 * Pairs each loop type with its content name in a static table built on first use.
 */
#include "engine/tween/LoopType.h"

namespace engine {

const std::vector<std::pair<LoopType, std::string_view>>& LumoraEnumNames(LoopType) {
    static const std::vector<std::pair<LoopType, std::string_view>> names = {
        {LoopType::Restart, "Restart"},
        {LoopType::Yoyo, "Yoyo"},
    };
    return names;
}

}  // namespace engine
