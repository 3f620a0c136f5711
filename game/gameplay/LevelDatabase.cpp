/*
 * Looks up level records in two separate lists, normal and bonus, by level number or by id, and
 * checks the ids once the asset has loaded. The four lookups share one linear search that differs
 * only in the list and the member compared. The pointers they return point into the vectors, so
 * they hold only while those lists are not resized.
 */
#include "game/gameplay/LevelDatabase.h"

#include <map>

#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"

LUMORA_DEFINE_TYPE(LevelDatabase, "LevelDatabase") {
    t.Field("levelDataObjects", &LevelDatabase::levelDataObjects);
    t.Field("levelBonusDatas", &LevelDatabase::levelBonusDatas);
}

namespace {

// `field` picks the member to compare. With levels 1, 2 and 3 in the list, a search for 9 returns
// the record of level 3, so a caller that needs an exact match has to compare the field itself.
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

namespace {

void WarnAboutIds(const std::vector<LevelDataObject>& list, const char* listName, const std::string& fileName) {
    std::map<std::int32_t, size_t> firstIndex;
    for (size_t i = 0; i < list.size(); ++i) {
        const LevelDataObject& r = list[i];
        std::string record = fileName + ": " + listName + "[" + std::to_string(i) + "] (level " +
                             std::to_string(r.level) + ", id " + std::to_string(r.id) + ")";
        if (r.id < 0) engine::Log::Warning(record + " has a negative id; no play order reaches it");
        // emplace leaves an existing entry alone, so the map keeps the first index of an id. If
        // records 0, 1 and 2 share one id, the warnings for 1 and 2 both name record 0.
        auto [it, added] = firstIndex.emplace(r.id, i);
        if (!added)
            engine::Log::Warning(record + " repeats the id of " + listName + "[" + std::to_string(it->second) +
                                 "]; lookups by id find only the earlier record");
    }
}

}  // namespace

// Each list gets its own check, because a lookup searches one list at a time and the same id may
// stand in both.
void LevelDatabase::OnLoaded(const std::string& fileName) {
    WarnAboutIds(levelDataObjects, "levelDataObjects", fileName);
    WarnAboutIds(levelBonusDatas, "levelBonusDatas", fileName);
}
