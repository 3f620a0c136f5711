/*
 * Writes small JSON bundle files into the local bundle folder and checks what the manager loads
 * from them and what it logs. Initialize reads the main bundle and its manifest, and
 * LoadAllAssetBundles then loads the bundles listed there. A failure at either stage is logged and
 * leads to an empty or shorter result.
 */
#include "game/framework/AssetBundleManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

class AssetBundleManagerTest : public ::testing::Test {
protected:
    // The assets text is pasted in unescaped, so it must be valid JSON members or empty. The
    // folder is made first because ofstream creates no directories, and the temporary stream
    // closes at the end of its statement, so the file is complete on return.
    void WriteBundle(const std::string& name, const std::string& assets) {
        std::filesystem::create_directories(AssetBundle::LocalFolder());
        std::ofstream(AssetBundle::LocalFolder() / name) << R"({"templates": {}, "assets": {)" << assets << "}}";
    }
    // The names come with their quotes and commas, since they are placed as they are inside the
    // JSON array.
    void WriteManifest(const std::string& names) {
        WriteBundle("AssetBundles",
                    R"("AssetBundleManifest": {"type": "AssetBundleManifest", "fields": {"bundles": [)" + names + "]}}");
    }
    // Identifies a bundle by its first asset. One without assets becomes "?", which avoids
    // indexing an empty list and still shows up in a comparison.
    static std::vector<std::string> Names(const std::vector<AssetBundle*>& bundles) {
        std::vector<std::string> out;
        for (AssetBundle* b : bundles) out.push_back(b->GetAllAssetNames().empty() ? "?" : b->GetAllAssetNames()[0]);
        return out;
    }
    TestWorld world;
};

TEST_F(AssetBundleManagerTest, WithoutTheMainBundleNothingIsLoaded) {
    AssetBundleManager::Initialize();
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Failed to load AssetBundle at "));
    EXPECT_EQ(AssetBundleManager::manifest(), nullptr);
    EXPECT_TRUE(AssetBundleManager::LoadAllAssetBundles().empty());
}

TEST_F(AssetBundleManagerTest, AMainBundleWithoutItsManifestIsReported) {
    WriteBundle("AssetBundles", "");
    AssetBundleManager::Initialize();
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Loaded AssetBundle at "));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Failed to load AssetBundleManifest"));
    EXPECT_TRUE(AssetBundleManager::LoadAllAssetBundles().empty());
}

TEST_F(AssetBundleManagerTest, TheListedBundlesLoadInManifestOrderSkippingBadNames) {
    // Written in the opposite order to the manifest, so the expected result cannot come from the
    // order of creation.
    WriteBundle("second", R"("two": {"type": "engine.Sprite", "fields": {}})");
    WriteBundle("first", R"("one": {"type": "engine.Sprite", "fields": {}})");
    WriteManifest(R"("first", "missing", "../AssetBundles/first", "second")");
    AssetBundleManager::Initialize();
    ASSERT_NE(AssetBundleManager::manifest(), nullptr);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Loaded AssetBundleManifest"));

    auto loaded = AssetBundleManager::LoadAllAssetBundles();
    // The two bad names sit between the good ones, so loading must go on past a failure and leave
    // no null entry for it.
    EXPECT_EQ(Names(loaded), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(world.log().Count(LogLevel::Error, "Failed to load AssetBundle at "), 2)
        << "the missing file and the name that leaves the folder";
}

// Initialize is not called: an empty queue needs neither the main bundle nor a manifest.
TEST_F(AssetBundleManagerTest, AnEmptyQueueLoadsNothingAndReportsNothing) {
    std::deque<std::string> queue;
    EXPECT_TRUE(AssetBundleManager::LoadAssetBundles(queue).empty());
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

}  // namespace
