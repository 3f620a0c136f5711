#include "game/gameplay/LevelDatabase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/testing/TestWorld.h"
#include "game/services/FirebaseRemoteConfigManager.h"

namespace {

LevelDataObject Record(int level, int id, std::string title = {}) {
    LevelDataObject r;
    r.level = level;
    r.id = id;
    r.bonusLevel = level > 1000;
    r.levelTitle = std::move(title);
    return r;
}

class LevelDatabaseTest : public ::testing::Test {
protected:
    LevelDatabaseTest() {
        db.levelDataObjects = {Record(1, 10, "first"), Record(2, 20), Record(3, 20, "duplicate id"), Record(4, 40, "last")};
        db.levelBonusDatas = {Record(1001, 1001, "bonus one"), Record(1002, 1002, "bonus last")};
    }
    LevelDatabase db;
};

struct LookupCase {
    const char* label;
    LevelDataObject* (LevelDatabase::*lookup)(std::int32_t);
    int argument;
    const char* title;
};

class LevelDatabaseLookupTest : public LevelDatabaseTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LevelDatabaseLookupTest, FindsTheFirstMatchOrElseTheLastRecord) {
    const LookupCase& c = GetParam();
    LevelDataObject* found = (db.*c.lookup)(c.argument);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->levelTitle, c.title);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelDatabaseLookupTest,
    ::testing::Values(LookupCase{"by_level", &LevelDatabase::GetLevelDataObject, 1, "first"},
                      LookupCase{"by_level_missing", &LevelDatabase::GetLevelDataObject, 99, "last"},
                      LookupCase{"by_id_first_of_two", &LevelDatabase::GetLevelDataObjectByID, 20, ""},
                      LookupCase{"by_id_missing", &LevelDatabase::GetLevelDataObjectByID, 7, "last"},
                      LookupCase{"bonus_by_level", &LevelDatabase::GetLevelBonusDataObject, 1001, "bonus one"},
                      LookupCase{"bonus_by_level_missing", &LevelDatabase::GetLevelBonusDataObject, 1005, "bonus last"},
                      LookupCase{"bonus_by_id", &LevelDatabase::GetLevelBonusDataObjectByID, 1002, "bonus last"},
                      LookupCase{"bonus_by_id_missing", &LevelDatabase::GetLevelBonusDataObjectByID, 3, "bonus last"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.label); });

TEST_F(LevelDatabaseTest, LookupsOnEmptyListsReturnNothing) {
    LevelDatabase empty;
    EXPECT_EQ(empty.GetLevelDataObject(1), nullptr);
    EXPECT_EQ(empty.GetLevelDataObjectByID(1), nullptr);
    EXPECT_EQ(empty.GetLevelBonusDataObject(1001), nullptr);
    EXPECT_EQ(empty.GetLevelBonusDataObjectByID(1001), nullptr);
}

// The shipped catalogue covers the built-in play order: a record for every id, bonus records
// flagged and listed again, and exactly one level that comes by download.
// Names reserved never to resolve; a shipped address on one of them makes every play of its
// level wait on a lookup that must fail.
bool UnresolvableHost(const std::string& url) {
    size_t start = url.find("://");
    if (start == std::string::npos) return true;
    start += 3;
    std::string host = url.substr(start, url.find_first_of(":/?#", start) - start);
    for (const char* suffix : {".invalid", ".test", ".example", ".localhost", ".local"})
        if (host.size() >= std::strlen(suffix) && host.compare(host.size() - std::strlen(suffix), std::string::npos, suffix) == 0)
            return true;
    return host.empty() || host == "localhost";
}

TEST(LevelDatabaseContent, ShippedCatalogueCoversTheBuiltInPlayOrder) {
    engine::testing::TestWorld world;
    engine::ContentFolder::Set(std::filesystem::path(LUMORA_SOURCE_DIR) / "content");
    auto* db = engine::Assets::Load<LevelDatabase>("LevelDatabase");
    engine::ContentFolder::Set({});
    ASSERT_NE(db, nullptr);

    FirebaseRemoteConfigManager::ResetValues();
    const auto order = FirebaseRemoteConfigManager::PlayOrder();
    FirebaseRemoteConfigManager::ResetValues();
    ASSERT_EQ(db->levelDataObjects.size(), order.size());
    std::set<int> bonusIds;
    for (int id : order) {
        const LevelDataObject* r = db->GetLevelDataObjectByID(id);
        ASSERT_EQ(r->id, id);
        EXPECT_EQ(r->level, id);
        EXPECT_EQ(r->bonusLevel, id > 1000);
        if (r->bonusLevel) bonusIds.insert(id);
        // The title line puts "Level <n> " before a normal level's title itself.
        if (!r->bonusLevel) EXPECT_EQ(r->levelTitle.find("Level"), std::string::npos) << r->levelTitle;
        EXPECT_FALSE(r->levelTitle.empty()) << id;
    }
    for (const auto* list : {&db->levelDataObjects, &db->levelBonusDatas})
        for (const LevelDataObject& r : *list)
            for (const std::string& url : {r.url, r.urlIOS})
                if (!url.empty()) EXPECT_FALSE(UnresolvableHost(url)) << r.id << ": " << url;
    ASSERT_EQ(db->levelBonusDatas.size(), bonusIds.size());
    for (int id : bonusIds) EXPECT_EQ(db->GetLevelBonusDataObjectByID(id)->id, id);
}

}  // namespace
