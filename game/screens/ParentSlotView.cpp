/*
 * Fills one row of the level list, pairing records with tiles by index and setting each tile's
 * look. Bonus levels depend on their own unlock record, while ordinary levels compare their place
 * in the play order with the player's current position and unlocked amount.
 */
#include "game/screens/ParentSlotView.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "game/gameplay/DataManager.h"
#include "game/screens/LevelOrder.h"
#include "game/screens/SelectLevelSlot.h"

LUMORA_DEFINE_TYPE(ParentSlotView, "ParentSlotView") {
    t.Field("selectLevelSlots", &ParentSlotView::selectLevelSlots);
}

void ParentSlotView::LoadData(const std::vector<LevelDataObject>& records) {
    const int p = DataManager::CurrentLevel();
    const int u = DataManager::levelUnlockAmount();
    // The shorter list sets the limit: one record with two tiles fills the first tile and leaves
    // the second untouched.
    const size_t count = std::min(records.size(), selectLevelSlots.size());
    for (size_t i = 0; i < count; ++i) {
        SelectLevelSlot* tile = selectLevelSlots[i].Get();
        if (!tile) continue;
        const LevelDataObject& r = records[i];
        tile->LoadLevel(r);
        // The order of the setters decides the look: the text and grey background follow the
        // last one called.
        if (r.bonusLevel) {
            tile->SetActiveAdsUI(true);
            tile->SetActiveCurrentLevel(false);
            tile->SetActiveLockUI(false);
            if (LevelOrder::IsUnlocked(r)) {
                tile->SetActiveNormalUI(true);
                tile->SetLevelBonusUnlock();
            } else {
                tile->SetActiveNormalUI(false);
            }
            // Bonus levels stop here, so the position rules below never apply to them.
            continue;
        }
        tile->SetActiveAdsUI(false);
        const int j = LevelOrder::PositionOf(r.id);
        // With u = 6, positions 1 to 6 look open and position 7 looks locked. The comparison uses
        // the place in the play order, not the level number.
        if (u >= j) {
            tile->SetActiveCurrentLevel(false);
            tile->SetActiveLockUI(false);
            tile->SetActiveNormalUI(true);
        } else {
            tile->SetActiveCurrentLevel(false);
            tile->SetActiveNormalUI(false);
            tile->SetActiveLockUI(true);
        }
        // Runs last so that the current level overrides either look above. With p = 4 and u = 6,
        // position 4 is first set to normal and then to current. The lock is cleared too, in case
        // p lies beyond u.
        if (j == p) {
            tile->SetActiveLockUI(false);
            tile->SetActiveNormalUI(false);
            tile->SetActiveCurrentLevel(true);
        }
    }
}
