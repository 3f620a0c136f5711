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

}  // namespace
}  // namespace engine
