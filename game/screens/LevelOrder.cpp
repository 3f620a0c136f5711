/*
 * Turns 1-based positions in the remotely configured play order into level ids, records and
 * numbers, and ids back into positions. The order comes from FirebaseRemoteConfigManager and the
 * records from the scene's GameController, so the record lookups give null while no controller or
 * database is there.
 */
#include "game/screens/LevelOrder.h"

#include <algorithm>

#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelDatabase.h"
#include "game/services/FirebaseRemoteConfigManager.h"

namespace {
LevelDatabase* Catalogue() {
    GameController* controller = GameController::Instance();
    return controller ? controller->levelDatabase.Get() : nullptr;
}
}  // namespace

int LevelOrder::Count() { return std::max(1, static_cast<int>(FirebaseRemoteConfigManager::PlayOrder().size())); }

int LevelOrder::Clamp(int position) { return std::clamp(position, 1, Count()); }

// Clamps before subtracting 1 for the index: with 5 entries, position 9 reads index 4 and position
// 0 reads index 0. The empty check must come first, since std::clamp needs its upper bound to be
// no lower than 1.
std::int32_t LevelOrder::IdAt(int position) {
    auto& order = FirebaseRemoteConfigManager::PlayOrder();
    if (order.empty()) return 0;
    return order[static_cast<size_t>(std::clamp(position, 1, static_cast<int>(order.size())) - 1)];
}

LevelDataObject* LevelOrder::RecordAt(int position) {
    LevelDatabase* db = Catalogue();
    return db ? db->GetLevelDataObjectByID(IdAt(position)) : nullptr;
}

// A position and a level number are different things: position 3 may hold a record whose level is
// 12, and 12 is returned.
std::int32_t LevelOrder::NumberAt(int position) {
    const LevelDataObject* record = RecordAt(position);
    return record ? record->level : 0;
}

LevelDataObject* LevelOrder::BonusRecord(std::int32_t level) {
    LevelDatabase* db = Catalogue();
    return db ? db->GetLevelBonusDataObject(level) : nullptr;
}

int LevelOrder::PositionOf(std::int32_t id) {
    auto& order = FirebaseRemoteConfigManager::PlayOrder();
    auto it = std::find(order.begin(), order.end(), id);
    return it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
}

// Without a controller there is no bonus state to ask, so the level counts as locked.
bool LevelOrder::IsUnlocked(const LevelDataObject& bonus) {
    GameController* controller = GameController::Instance();
    return controller && controller->levelBonusSaveData.LevelIsUnlock(bonus);
}
