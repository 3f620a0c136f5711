#pragma once
#include <cstdint>

struct LevelDataObject;

// Reads of the play order for the screens. Every read goes through here: an empty list is refilled
// with the built-in order first, and positions are kept within 1..n, so no rule of the level end or
// the level list can index outside the list.
class LevelOrder {
public:
    // n, at least 1 (the refill never leaves the list empty).
    [[nodiscard]] static int Count();
    // `position` limited to 1..n.
    [[nodiscard]] static int Clamp(int position);
    // The id at `position` (clamped).
    [[nodiscard]] static std::int32_t IdAt(int position);
    // The record of the entry at `position` (clamped), looked up by id; null only without a
    // level database in the scene.
    [[nodiscard]] static LevelDataObject* RecordAt(int position);
    // Its level number; 0 without a record.
    [[nodiscard]] static std::int32_t NumberAt(int position);
    // The bonus record for a level number; null without one.
    [[nodiscard]] static LevelDataObject* BonusRecord(std::int32_t level);
    // 1-based position of the first entry holding `id`; 0 when the list does not hold it.
    [[nodiscard]] static int PositionOf(std::int32_t id);
    // Whether the bonus record is recorded as unlocked in the scene's live bonus state.
    [[nodiscard]] static bool IsUnlocked(const LevelDataObject& bonus);
};
