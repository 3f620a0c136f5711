// The shipped game launched several times in one process, each launch with its own saved
// progress and its own remote-configuration server: each gets the level and the values of its
// own data, nothing carried over from the launch before.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/testing/TestWorld.h"
#include "game/gameplay/LevelManager.h"
#include "game/services/ConsentDialog.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

using namespace engine;

namespace {

struct Launch {
    const char* name;
    const char* server;         // a shipped profile or a JSON document; null: the device is offline
    std::optional<int> frontier;  // the saved unlock frontier; none: no progress saved yet
    const char* levelLine;      // the spawner's line naming the level it placed
    int capping;
    size_t playOrderLength;
};

// In this order: a later launch would show an earlier one's values or progress if they leaked.
const Launch kLaunches[] = {
    {"ServerOrderFarPosition", "default", 41, "Level36", 45, 42},
    {"ShortServerOrder", R"({"outcome": "success", "values": {"level_config": "3,1,2", "ad_capping_time": 60}})", 2,
     "Level1", 60, 3},
    {"OfflineWithoutProgress", nullptr, std::nullopt, "Level1", 30, 40},
    {"ServerOrderAgain", "default", 41, "Level36", 45, 42},
};

TEST(Relaunch, EachLaunchInOneProcessPlaysFromItsOwnSaveAndServer) {
    for (const Launch& launch : kLaunches) {
        SCOPED_TRACE(launch.name);
        engine::testing::TestWorld world{0.05};
        {
            // A returning player's file: the consent question answered, and the progress if any.
            PreferencesStore saved(world.dataFolder() / PlayerPrefs::kFileName);
            saved.SetInt(std::string(ConsentDialog::CAN_SHOW_CONSENT), 1);
            saved.SetInt(std::string(ConsentDialog::ACCEPT_CONSENT), 1);
            if (launch.frontier) saved.SetInt("levelUnlockAmount", *launch.frontier);
            ASSERT_TRUE(saved.Save());
        }
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
        if (launch.server) {
            std::string error;
            auto profile = launch.server[0] == '{' ? sdk::remoteconfig::ServerProfile::Parse(launch.server, "case", error)
                                                   : sdk::remoteconfig::ServerProfile::Load(launch.server, error);
            ASSERT_TRUE(profile) << error;
            profile->callbacks = sdk::CallbackMode::Inline;
            sdk::remoteconfig::RemoteConfigService::Current().SetServer(*profile);
            sdk::analytics::AnalyticsService::Current().callbacks = sdk::CallbackMode::Inline;
        } else {
            Application::SetInternetReachability(NetworkReachability::NotReachable);
        }
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();

        ASSERT_TRUE(world.RunUntil([] { return !LevelManager::itemFinds.empty(); }, 20));
        const auto lines = world.log().Messages(LogLevel::Info);
        EXPECT_NE(std::find(lines.begin(), lines.end(), launch.levelLine), lines.end()) << "the level placed";
        EXPECT_EQ(FirebaseRemoteConfigManager::interstitialCappingTime, launch.capping);
        EXPECT_EQ(FirebaseRemoteConfigManager::PlayOrder().size(), launch.playOrderLength);
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), launch.frontier.value_or(1)) << "the launch plays at the frontier";
        EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
        ContentFolder::Set({});
    }
}

}  // namespace
