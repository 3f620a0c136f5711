#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(PlayerPrefs, SavesToPrefsJsonInTheDataFolder) {
    testing::TestWorld world;
    PlayerPrefs::SetInt("MUSIC_KEY", 1);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("Language", "English");
    EXPECT_EQ(PlayerPrefs::GetInt("MUSIC_KEY"), 1);
    EXPECT_FALSE(fs::exists(world.dataFolder() / "prefs.json"));
    ASSERT_TRUE(PlayerPrefs::Save());

    PreferencesStore file(world.dataFolder() / "prefs.json");
    ASSERT_EQ(file.Load(), PreferencesStore::LoadResult::Loaded);
    EXPECT_EQ(file.GetInt("MUSIC_KEY"), 1);
    EXPECT_EQ(file.GetFloat("volume"), 0.75f);
    EXPECT_EQ(file.GetString("Language"), "English");

    PlayerPrefs::DeleteKey("volume");
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("MUSIC_KEY"));
}

// Each world has its own data folder; the preferences follow it, reading the file that is
// there at first use.
TEST(PlayerPrefs, FollowsTheDataFolderFromWorldToWorld) {
    {
        testing::TestWorld world;
        PlayerPrefs::SetInt("coins", 10);
        PlayerPrefs::SetInt("unsaved", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    {
        testing::TestWorld world;
        EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
        EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    }
    testing::TestWorld world;
    {
        PreferencesStore file(world.dataFolder() / "prefs.json");
        file.SetInt("coins", 33);
        ASSERT_TRUE(file.Save());
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 33);

    fs::path other = world.dataFolder() / "other";
    DataFolder::Set(other);
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::SetInt("coins", 44);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(other / "prefs.json"));

    DataFolder::Set(world.dataFolder());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 33);
}

TEST(PlayerPrefs, ACorruptFileStartsTheGameFromDefaults) {
    testing::TestWorld world;
    {
        std::ofstream out(world.dataFolder() / "prefs.json");
        out << "{\"version\": 1, \"val";
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 7), 7);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "prefs.json"));
    EXPECT_TRUE(fs::exists(world.dataFolder() / "prefs.json.corrupt"));
}

struct WorldHandOverCase {
    const char* name;
    bool savedBeforeTheEnd;
    int nextWorldReads;
    friend void PrintTo(const WorldHandOverCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerPrefsHandOver : public ::testing::TestWithParam<WorldHandOverCase> {};

// Two worlds in turn over one data folder, as two launches of the app: what the first saved
// reaches the second, what it only held in memory ends with it.
TEST_P(PlayerPrefsHandOver, TheNextWorldReadsOnlyWhatWasSaved) {
    testing::TestWorld folder;  // the data folder and the log, for both launches
    {
        Runtime first;
        PlayerPrefs::SetInt("levelUnlockAmount", 5);
        if (GetParam().savedBeforeTheEnd) {
            ASSERT_TRUE(PlayerPrefs::Save());
        }
        EXPECT_EQ(PlayerPrefs::GetInt("levelUnlockAmount", 1), 5);
    }
    Runtime second;
    EXPECT_EQ(PlayerPrefs::GetInt("levelUnlockAmount", 1), GetParam().nextWorldReads);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerPrefsHandOver,
                         ::testing::Values(WorldHandOverCase{"Saved", true, 5}, WorldHandOverCase{"OnlyInMemory", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two worlds alive at once over one folder each hold their own store: an unsaved write in
// one is not seen by the other.
TEST(PlayerPrefs, WorldsSideBySideHoldTheirOwnStore) {
    testing::TestWorld older;
    Runtime newer;
    older.runtime().AddHook(FramePhase::Update, [] { PlayerPrefs::SetInt("CurrentLevel", 7); });
    older.Step();
    EXPECT_EQ(&Runtime::Current(), &newer);
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLevel"));
    int olderReads = 0;
    older.runtime().AddHook(FramePhase::LateUpdate, [&olderReads] { olderReads = PlayerPrefs::GetInt("CurrentLevel"); });
    older.Step();
    EXPECT_EQ(olderReads, 7);
}

}  // namespace
}  // namespace engine
