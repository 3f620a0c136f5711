#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "game/gameplay/LevelDataObject.h"

// The level catalogue. A lookup returns the first record whose field matches, else the last
// record of the list searched, and null only when that list is empty.
class LevelDatabase : public engine::DataAsset {
    LUMORA_OBJECT(LevelDatabase, engine::DataAsset)
public:
    std::vector<LevelDataObject> levelDataObjects;
    std::vector<LevelDataObject> levelBonusDatas;

    [[nodiscard]] LevelDataObject* GetLevelDataObject(std::int32_t level);
    [[nodiscard]] LevelDataObject* GetLevelBonusDataObject(std::int32_t level);
    [[nodiscard]] LevelDataObject* GetLevelDataObjectByID(std::int32_t id);
    [[nodiscard]] LevelDataObject* GetLevelBonusDataObjectByID(std::int32_t id);

    // Warns about records a lookup by id can never reach the way the author meant: a repeated
    // id (the earlier record wins) or a negative one (no play order holds it).
    void OnLoaded(const std::string& fileName) override;
};
