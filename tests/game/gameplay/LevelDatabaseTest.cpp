/*
 * Checks the lookups of LevelDatabase on a small hand-made catalogue, then the warnings given at
 * load, then the catalogue shipped with the game. The lookup tests share one fixture and run from
 * a table of member pointers. The content tests each create a TestWorld first and load through
 * Assets, either from a temporary content folder or from the repository's own. A lookup that
 * misses gives the last record of its list, so the play-order test compares ids and does not rely
 * on null.
 */
#include "game/gameplay/LevelDatabase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/testing/TestWorld.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "tests/support/TempContent.h"

namespace {

// Levels above 1000 are bonus levels, so Record(1001, ...) sets the flag and Record(4, ...) does
// not.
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
        // Levels 2 and 3 share id 20 but differ in title, so a search by id shows which of the two
        // it returned. The last records carry their own titles to make the fallback visible.
        db.levelDataObjects = {Record(1, 10, "first"), Record(2, 20), Record(3, 20, "duplicate id"), Record(4, 40, "last")};
        db.levelBonusDatas = {Record(1001, 1001, "bonus one"), Record(1002, 1002, "bonus last")};
    }
    LevelDatabase db;
};

// One row calls one of the four lookups through a member pointer; the expected title identifies
// the record that came back.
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

// The label becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores. In by_id_first_of_two, id 20 gives level 2, whose title is empty, and not level 3
// with its "duplicate id".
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

// The last-record fallback needs a record to fall back to; with empty lists each lookup gives
// null.
TEST_F(LevelDatabaseTest, LookupsOnEmptyListsReturnNothing) {
    LevelDatabase empty;
    EXPECT_EQ(empty.GetLevelDataObject(1), nullptr);
    EXPECT_EQ(empty.GetLevelDataObjectByID(1), nullptr);
    EXPECT_EQ(empty.GetLevelBonusDataObject(1001), nullptr);
    EXPECT_EQ(empty.GetLevelBonusDataObjectByID(1001), nullptr);
}

// A catalogue whose ids collide or run negative loads, but names each such record once.
TEST(LevelDatabaseContent, RepeatedOrNegativeIdsAreWarnedAboutAtLoadNamingTheRecord) {
    engine::testing::TestWorld world;
    lumora_test::TempContent content;
    content.Write("data/LevelDatabase.json", R"({"type": "LevelDatabase", "fields": {
        "levelDataObjects": [{"level": 1, "id": 1}, {"level": 2, "id": 2}, {"level": 3, "id": 2}, {"level": 4, "id": -4}],
        "levelBonusDatas": [{"level": 1001, "id": 1001}, {"level": 1002, "id": 1001}]}})");
    auto* db = engine::Assets::Load<LevelDatabase>("LevelDatabase");
    ASSERT_NE(db, nullptr);
    auto warnings = world.log().Messages(engine::LogLevel::Warning);
    // Levels 3 and 4 of the normal list and level 1002 of the bonus list give one warning each,
    // the normal list first. Indexes count from 0, so level 3 is levelDataObjects[2].
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("data/LevelDatabase.json: levelDataObjects[2] (level 3, id 2) repeats the id of levelDataObjects[1]"),
              std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("levelDataObjects[3] (level 4, id -4) has a negative id"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("levelBonusDatas[1] (level 1002, id 1001) repeats the id of levelBonusDatas[0]"),
              std::string::npos) << warnings[2];
}

// The shipped catalogue covers the built-in play order: a record for every id, bonus records
// flagged and listed again, and exactly one level that comes by download.
// Names reserved never to resolve; a shipped address on one of them makes every play of its
// level wait on a lookup that must fail.
bool UnresolvableHost(const std::string& url) {
    size_t start = url.find("://");
    // An address without a scheme separator has no host that could be read here, so it counts as
    // unresolvable.
    if (start == std::string::npos) return true;
    start += 3;
    // The host ends at the first port, path, query or fragment sign. If none follows,
    // find_first_of gives npos and substr takes the rest.
    std::string host = url.substr(start, url.find_first_of(":/?#", start) - start);
    for (const char* suffix : {".invalid", ".test", ".example", ".localhost", ".local"})
        if (host.size() >= std::strlen(suffix) && host.compare(host.size() - std::strlen(suffix), std::string::npos, suffix) == 0)
            return true;
    // A bare localhost lacks the leading dot of the suffix list and needs its own comparison.
    return host.empty() || host == "localhost";
}

TEST(LevelDatabaseContent, ShippedCatalogueCoversTheBuiltInPlayOrder) {
    engine::testing::TestWorld world;
    engine::ContentFolder::Set(std::filesystem::path(LUMORA_SOURCE_DIR) / "content");
    auto* db = engine::Assets::Load<LevelDatabase>("LevelDatabase");
    // Reset before the assertion below, which can leave the test early; the folder setting is
    // static and would carry over.
    engine::ContentFolder::Set({});
    ASSERT_NE(db, nullptr);
    EXPECT_FALSE(world.log().Contains(engine::LogLevel::Warning, "LevelDatabase.json")) << "the shipped ids are clean";

    const auto order = FirebaseRemoteConfigManager::PlayOrder();
    // The catalogue also holds levels that only a server's play order names (36 and 37).
    ASSERT_EQ(db->levelDataObjects.size(), order.size() + 2);
    EXPECT_NE(db->GetLevelDataObjectByID(36), nullptr);
    EXPECT_NE(db->GetLevelDataObjectByID(37), nullptr);
    std::set<int> bonusIds;
    for (int id : order) {
        const LevelDataObject* r = db->GetLevelDataObjectByID(id);
        // A missing id would give the last record, so the id is compared before the other fields
        // are looked at.
        ASSERT_EQ(r->id, id);
        EXPECT_EQ(r->level, id);
        EXPECT_EQ(r->bonusLevel, id > 1000);
        if (r->bonusLevel) bonusIds.insert(id);
        // The title line puts "Level <n> " before a normal level's title itself.
        if (!r->bonusLevel) {
            EXPECT_EQ(r->levelTitle.find("Level"), std::string::npos) << r->levelTitle;
        }
        EXPECT_FALSE(r->levelTitle.empty()) << id;
    }
    for (const auto* list : {&db->levelDataObjects, &db->levelBonusDatas})
        for (const LevelDataObject& r : *list)
            for (const std::string& url : {r.url, r.urlIOS})
                if (!url.empty()) {
                    EXPECT_FALSE(UnresolvableHost(url)) << r.id << ": " << url;
                }
    // bonusIds holds distinct ids. Equal sizes, together with a hit for each id, mean that the
    // bonus list has each of them exactly once and nothing else.
    ASSERT_EQ(db->levelBonusDatas.size(), bonusIds.size());
    for (int id : bonusIds) EXPECT_EQ(db->GetLevelBonusDataObjectByID(id)->id, id);
}

// Every record of both lists shows a thumbnail of its own level's picture (the level tiles and
// the bonus offer draw it), and no two levels share a title.
TEST(LevelDatabaseContent, ShippedRecordsEachHaveTheirOwnThumbnailAndTitle) {
    engine::testing::TestWorld world;
    const auto content = std::filesystem::path(LUMORA_SOURCE_DIR) / "content";
    engine::ContentFolder::Set(content);
    auto* db = engine::Assets::Load<LevelDatabase>("LevelDatabase");
    engine::ContentFolder::Set({});
    ASSERT_NE(db, nullptr);
    std::set<std::string> titles;
    for (const LevelDataObject& r : db->levelDataObjects) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        ASSERT_TRUE(r.levelIcon);
        // Level 1001 must name thumb/level1001, and its drawing must exist as
        // art/thumb/level1001.svg.
        EXPECT_EQ(r.levelIcon->GetName(), "thumb/level" + std::to_string(r.level));
        EXPECT_TRUE(std::filesystem::is_regular_file(content / "art" / (r.levelIcon->GetName() + ".svg")));
        EXPECT_TRUE(titles.insert(r.levelTitle).second) << "\"" << r.levelTitle << "\" names two levels";
    }
    for (const LevelDataObject& r : db->levelBonusDatas) {
        SCOPED_TRACE("bonus level " + std::to_string(r.level));
        // A bonus record repeats a record of the normal list: the same id must lead to the same
        // icon and title there.
        const LevelDataObject* same = db->GetLevelDataObjectByID(r.id);
        ASSERT_TRUE(r.levelIcon && same->levelIcon);
        EXPECT_EQ(r.levelIcon->GetName(), same->levelIcon->GetName());
        EXPECT_EQ(r.levelTitle, same->levelTitle);
    }
}

}  // namespace
