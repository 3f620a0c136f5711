#include "game/gameplay/LevelDatabase.h"

#include "engine/core/Reflection.h"

LUMORA_DEFINE_TYPE(LevelDatabase, "LevelDatabase") {
    t.Field("levelDataObjects", &LevelDatabase::levelDataObjects);
    t.Field("levelBonusDatas", &LevelDatabase::levelBonusDatas);
}

namespace {

LevelDataObject* FirstOrLast(std::vector<LevelDataObject>& list, std::int32_t value,
                             std::int32_t LevelDataObject::*field) {
    if (list.empty()) return nullptr;
    for (auto& record : list)
        if (record.*field == value) return &record;
    return &list.back();
}

}  // namespace

LevelDataObject* LevelDatabase::GetLevelDataObject(std::int32_t level) {
    return FirstOrLast(levelDataObjects, level, &LevelDataObject::level);
}

LevelDataObject* LevelDatabase::GetLevelBonusDataObject(std::int32_t level) {
    return FirstOrLast(levelBonusDatas, level, &LevelDataObject::level);
}

LevelDataObject* LevelDatabase::GetLevelDataObjectByID(std::int32_t id) {
    return FirstOrLast(levelDataObjects, id, &LevelDataObject::id);
}

LevelDataObject* LevelDatabase::GetLevelBonusDataObjectByID(std::int32_t id) {
    return FirstOrLast(levelBonusDatas, id, &LevelDataObject::id);
}
