/*
 * Checks the game's saved data both as its accessors return it and as it lies on disk. Each test
 * gets a fixture with its own world, so values begin unset. Some getters also write: reading an
 * unset or unreadable bonus state or ad time stores a default or deletes the bad text, which is
 * why tests look at the store after a read. Disk checks go to the preferences file itself, since
 * the store in memory also shows values not yet saved.
 */
#include "game/gameplay/DataManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/testing/TestWorld.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;

// Compared as a whole string, so the order of the two keys and the lack of spaces are part of the
// expectation.
constexpr const char* kFresh = R"({"levelBonusUnlockedDatas":[],"levelBonusComplete":[]})";

class DataManagerTest : public ::testing::Test {
protected:
    // What the last save put on disk.
    std::string SavedFile() const {
        // If nothing has been saved yet, the stream fails to open and the result is an empty
        // string, so a search in it finds nothing.
        std::ifstream in(world.dataFolder() / PlayerPrefs::kFileName);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    engine::testing::TestWorld world;
};

TEST_F(DataManagerTest, FirstLaunchReadsPositionAndFrontierAsOne) {
    EXPECT_EQ(DataManager::CurrentLevel(), 1);
    EXPECT_EQ(DataManager::levelUnlockAmount(), 1);
    DataManager::SetCurrentLevel(9);
    EXPECT_EQ(DataManager::CurrentLevel(), 9);
}

// A win or a level change must survive a crash that comes before any later save: the position
// and the frontier reach the disk with their write, in the store's own file format. Counters
// that are not progress still wait for the next save.
struct ProgressWriteCase {
    const char* name;
    void (*write)(int);
    int (*read)();
    const char* key;
    bool saved;
};
// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of its bytes.
void PrintTo(const ProgressWriteCase& c, std::ostream* os) { *os << c.name; }

class DataManagerProgressWrite : public DataManagerTest, public ::testing::WithParamInterface<ProgressWriteCase> {};

TEST_P(DataManagerProgressWrite, ReachesTheDiskAtOnceOnlyForProgress) {
    const ProgressWriteCase& c = GetParam();
    c.write(7);
    // A second store on the same file sees only what was written out. For the win counter it lacks
    // the key, while the last check still reads 7 through the accessor.
    engine::PreferencesStore disk(world.dataFolder() / PlayerPrefs::kFileName);
    (void)disk.Load();
    EXPECT_EQ(disk.HasKey(c.key), c.saved) << SavedFile();
    if (c.saved) {
        EXPECT_EQ(disk.GetInt(c.key), 7);
    }
    EXPECT_EQ(c.read(), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DataManagerProgressWrite,
    ::testing::Values(ProgressWriteCase{"Position", &DataManager::SetCurrentLevel, &DataManager::CurrentLevel,
                                        "CurrentLevel", true},
                      ProgressWriteCase{"Frontier", &DataManager::SetLevelUnlockAmount, &DataManager::levelUnlockAmount,
                                        "levelUnlockAmount", true},
                      ProgressWriteCase{"WinCounter", &DataManager::SetLevelWinAmount, &DataManager::levelWinAmount,
                                        "LevelWinAmount", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerTest, AbsentOrEmptyBonusTextStoresAndSavesAFreshState) {
    for (bool storeEmptyText : {false, true}) {
        // Wipes what the round before stored, so the second round meets the empty text and not the
        // fresh state.
        PlayerPrefs::DeleteAll();
        if (storeEmptyText) PlayerPrefs::SetString(DataManager::LevelBonusUnlockedKey, "");
        LevelBonusSaveData state = DataManager::GetLevelBonusUnlockSave();
        EXPECT_TRUE(state.levelBonusUnlockedDatas.empty());
        EXPECT_EQ(PlayerPrefs::GetString(DataManager::LevelBonusUnlockedKey), kFresh);
        EXPECT_NE(SavedFile().find("LevelBonusUnlockedKey"), std::string::npos);
    }
}

TEST_F(DataManagerTest, CorruptBonusTextIsLoggedDeletedAndReplacedByAnUnstoredFreshState) {
    PlayerPrefs::SetString(DataManager::LevelBonusUnlockedKey, "{not json");
    LevelBonusSaveData state = DataManager::GetLevelBonusUnlockSave();
    EXPECT_TRUE(state.levelBonusUnlockedDatas.empty());
    EXPECT_TRUE(state.levelBonusComplete.empty());
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "<color=red>JSON DATA_HEROES not correct</color>"));
    // Unlike an unset key, a corrupt one is left deleted; the next read then takes the unset path
    // and stores the fresh text.
    EXPECT_FALSE(PlayerPrefs::HasKey(DataManager::LevelBonusUnlockedKey));
}

TEST_F(DataManagerTest, CorruptBonusTextIsKeptAsideAndTheWarningNamesKeyAndReason) {
    // Well-formed JSON whose second entry has text for a level. One such entry makes the whole
    // text count as corrupt, though the first entry has whole numbers.
    const std::string bad = R"({"levelBonusUnlockedDatas":[{"level":1001,"id":1001},{"level":"two"}]})";
    for (int round = 1; round <= 2; ++round) {
        // Stored again each round because the read deletes the key.
        PlayerPrefs::SetString(DataManager::LevelBonusUnlockedKey, bad);
        (void)DataManager::GetLevelBonusUnlockSave();
    }
    // Each bad text gets its own file; the second does not overwrite the first.
    for (const char* name : {"LevelBonusUnlockedKey.corrupt", "LevelBonusUnlockedKey.2.corrupt"}) {
        std::ifstream in(world.dataFolder() / name);
        std::stringstream s;
        s << in.rdbuf();
        EXPECT_EQ(s.str(), bad) << name;
    }
    auto warnings = world.log().Messages(LogLevel::Warning);
    ASSERT_FALSE(warnings.empty());
    // The first warning belongs to the first round, so it names the file without a number.
    EXPECT_NE(warnings[0].find("\"LevelBonusUnlockedKey\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("level is not a whole number"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("LevelBonusUnlockedKey.corrupt"), std::string::npos) << warnings[0];
}

TEST_F(DataManagerTest, StoredBonusStateIsReadBack) {
    PlayerPrefs::SetString(DataManager::LevelBonusUnlockedKey,
                           R"({"levelBonusUnlockedDatas":[{"level":1002,"id":1002,"bonusLevel":true,)"
                           R"("levelIcon":{"instanceID":1234},"levelTitle":"","url":"","urlIOS":""}],"levelBonusComplete":[1002]})");
    LevelBonusSaveData state = DataManager::GetLevelBonusUnlockSave();
    ASSERT_EQ(state.levelBonusUnlockedDatas.size(), 1u);
    EXPECT_EQ(state.levelBonusUnlockedDatas[0].level, 1002);
    EXPECT_EQ(state.levelBonusComplete, (std::vector<std::int32_t>{1002}));
}

TEST_F(DataManagerTest, FurtherAccessorsReadTheirDefaultsAndStoreTheirWrites) {
    EXPECT_EQ(DataManager::currentLevelBonus(), -1);
    EXPECT_EQ(DataManager::LevelAmount(), 1);
    EXPECT_TRUE(DataManager::IsFreeHint());
    // The free hint depends on the displayed level: it is free while that is unset and no longer
    // at 3.
    DataManager::SetCurrentLevelDisplay(3);
    EXPECT_FALSE(DataManager::IsFreeHint());

    // A stored 2 reads as not done, so the flag is not a plain non-zero test; setting it writes 1.
    PlayerPrefs::SetInt(DataManager::IsDoneTutorial, 2);
    EXPECT_FALSE(DataManager::IsDoneTutorials());
    DataManager::SetIsDoneTutorials(true);
    EXPECT_EQ(PlayerPrefs::GetInt(DataManager::IsDoneTutorial), 1);

    int raised = 0;
    int id = DataManager::OnChangeBrain.Add([&] { ++raised; });
    DataManager::SetGold(50);
    // The event is static and outlives this test, while the callback refers to a local counter, so
    // it is removed by its id before the test ends.
    DataManager::OnChangeBrain.Remove(id);
    EXPECT_EQ(DataManager::Gold(), 50);
    EXPECT_EQ(raised, 1);
}

TEST_F(DataManagerTest, LastInterstitialTimeStartsAt1970AndKeepsItsPackedForm) {
    EXPECT_EQ(DataManager::LastTimeShowInterAds(), std::chrono::system_clock::time_point{});
    // Reading the unset time has also stored the default and saved it to disk at once.
    EXPECT_EQ(PlayerPrefs::GetString(DataManager::LastTimeShowAdsKey), "5233041986427387904");
    EXPECT_NE(SavedFile().find("5233041986427387904"), std::string::npos);

    // This is 438000 whole hours, about 50 years after 1970, so a fallback to the default cannot
    // pass for the value written.
    auto when = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50);
    DataManager::SetLastTimeShowInterAds(when);
    EXPECT_EQ(DataManager::LastTimeShowInterAds(), when);

    PlayerPrefs::SetString(DataManager::LastTimeShowAdsKey, "yesterday");
    EXPECT_EQ(DataManager::LastTimeShowInterAds(), std::chrono::system_clock::time_point{});
    EXPECT_EQ(PlayerPrefs::GetString(DataManager::LastTimeShowAdsKey), "5233041986427387904");
}

struct PackedDateCase {
    const char* label;
    const char* text;
    bool readsAsStored;
};

class PackedDateTest : public DataManagerTest, public ::testing::WithParamInterface<PackedDateCase> {};

// Ticks beyond what the clock holds are a corrupt save: the read falls back to 1970 and stores
// that, instead of overflowing while converting.
TEST_P(PackedDateTest, OutOfRangeTicksReadAsCorrupt) {
    const PackedDateCase& c = GetParam();
    PlayerPrefs::SetString(DataManager::LastTimeShowAdsKey, c.text);
    auto read = DataManager::LastTimeShowInterAds();
    if (c.readsAsStored) {
        // This proves only that the read did not fall back; the exact date is not compared, but
        // the stored text must be left as it was.
        EXPECT_NE(read, std::chrono::system_clock::time_point{});
        EXPECT_EQ(PlayerPrefs::GetString(DataManager::LastTimeShowAdsKey), c.text);
    } else {
        EXPECT_EQ(read, std::chrono::system_clock::time_point{});
        EXPECT_EQ(PlayerPrefs::GetString(DataManager::LastTimeShowAdsKey), "5233041986427387904");
        EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "a date out of range"));
    }
}

// The limits follow from system_clock: a 64-bit count of nanoseconds reaches from about 1677 to
// 2262, so 2200 fits while 1500, 3000 and 9999 do not. The negative number is expected to give the
// same out-of-range warning, not to count as unreadable text.
INSTANTIATE_TEST_SUITE_P(
    Table, PackedDateTest,
    ::testing::Values(PackedDateCase{"year_2200", "5305623392907387904", true},
                      PackedDateCase{"year_9999", "7767064994427387903", false},
                      PackedDateCase{"largest_ticks", "9223372036854775807", false},
                      PackedDateCase{"year_3000_unspecified_kind", "946708128000000000", false},
                      PackedDateCase{"year_1500", "473040000000000000", false},
                      PackedDateCase{"negative_packed", "-1", false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
