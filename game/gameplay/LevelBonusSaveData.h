#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/LevelDataObject.h"

// The saved state of the bonus levels: those unlocked, in the order of unlocking, and the level
// numbers of those won.
class LevelBonusSaveData {
public:
    std::vector<LevelDataObject> levelBonusUnlockedDatas;
    std::vector<std::int32_t> levelBonusComplete;

    // Unlocked means an entry with the same level number; the id does not count.
    [[nodiscard]] bool LevelIsUnlock(const LevelDataObject& levelData) const;

    // The stored form: compact JSON, members in declaration order.
    [[nodiscard]] std::string ToJson() const;
    // Empty when the text is not that form; `error` then says why.
    [[nodiscard]] static std::optional<LevelBonusSaveData> FromJson(std::string_view text, std::string* error = nullptr);
};
