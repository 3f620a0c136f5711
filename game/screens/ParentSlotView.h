#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/ListCellView.h"
#include "game/gameplay/LevelDataObject.h"

class SelectLevelSlot;

// One row of the level list: two tiles, filled with their records and states.
class ParentSlotView : public engine::ListCellView {
    LUMORA_OBJECT(ParentSlotView, engine::ListCellView)
public:
    std::vector<engine::Ref<SelectLevelSlot>> selectLevelSlots;

    void LoadData(const std::vector<LevelDataObject>& records);
};
