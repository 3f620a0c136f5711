/*
 * Checks how pause, focus and quit reach a running world, and that device settings read back as
 * set. The fixture puts a probe component in a test world and counts save requests. Pause, focus
 * and quit calls only take effect when the world steps, so the tests look at the probe and the
 * counter before and after a Step.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/testing/TestWorld.h"

#include "engine/platform/PlayerPrefs.h"
#include "tests/support/AppEventProbe.h"

namespace {

using engine::Application;

class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() {
        // Needs a current world, which the world member provides: members are built before this
        // body runs.
        probe = engine::GameObject::Create("Probe")->AddComponent<lumora_test::AppEventProbe>();
        Application::saveRequested().Add([this] { ++saves; });
        world.Step();
    }
    engine::testing::TestWorld world;
    lumora_test::AppEventProbe* probe = nullptr;
    int saves = 0;
};

TEST_F(ApplicationTest, PauseSavesThePreferencesAndReachesComponentsInTheNextFrame) {
    engine::PlayerPrefs::SetInt("level", 4);
    Application::SetPaused(true);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(probe->seen.empty());
    world.Step();
    EXPECT_TRUE(Application::isPaused());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(probe->seen, std::vector<std::string>{"pause"});
    EXPECT_TRUE(std::filesystem::exists(world.dataFolder() / "prefs.json"));

    // Resuming saves nothing; a repeated pause state raises nothing.
    Application::SetPaused(false);
    // Both changes wait for the same Step, and the blur is delivered before the resume although it
    // was set second. The next SetFocus(false) changes nothing, so the list stays at three.
    Application::SetFocus(false);
    world.Step();
    Application::SetFocus(false);
    world.Step();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause", "blur", "resume"}));
}

TEST_F(ApplicationTest, QuitRaisesQuitAndSavesAtTheEndOfTheFrame) {
    bool quitInFrame = false;
    int hook = world.runtime().AddHook(engine::FramePhase::Update, [&] {
        Application::Quit();
        // Sampled right after the call, inside the frame, to show that Quit has not yet told the
        // components.
        quitInFrame = !probe->seen.empty();
    });
    world.Step();
    // The hook refers to a local of this test, while the world belongs to the fixture and outlives
    // it.
    world.runtime().RemoveHook(hook);
    EXPECT_FALSE(quitInFrame);
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(probe->seen, std::vector<std::string>{"quit"});
    EXPECT_EQ(saves, 1);
    Application::Quit();
    EXPECT_EQ(saves, 1);
}

TEST_F(ApplicationTest, OpenURLIsRecordedAndRunsNothing) {
    // A directory iterator equals the end iterator when the folder has no entries, so before tells
    // whether it was empty.
    auto before = std::filesystem::directory_iterator(world.dataFolder()) == std::filesystem::directory_iterator();
    Application::OpenURL("https://example.invalid/privacy");
    Application::OpenURL("file:///etc/passwd; rm -rf /");
    EXPECT_EQ(Application::openedURLs(),
              (std::vector<std::string>{"https://example.invalid/privacy", "file:///etc/passwd; rm -rf /"}));
    EXPECT_EQ(std::filesystem::directory_iterator(world.dataFolder()) == std::filesystem::directory_iterator(), before);
}

TEST_F(ApplicationTest, SettableDeviceState) {
    EXPECT_NE(Application::internetReachability(), engine::NetworkReachability::NotReachable);
    Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::NotReachable);
    engine::SystemLanguage lang{};
    // Parsing ignores case, while LanguageName gives the capitalised form.
    ASSERT_TRUE(Application::ParseLanguage("vietnamese", lang));
    EXPECT_EQ(Application::LanguageName(lang), "Vietnamese");
    EXPECT_FALSE(Application::ParseLanguage("Klingon", lang));
    Application::SetSleepTimeout(Application::kNeverSleep);
    EXPECT_EQ(Application::sleepTimeout(), Application::kNeverSleep);
    Application::SetHapticsEnabled(false);
    EXPECT_FALSE(Application::hapticsEnabled());
    EXPECT_EQ(Application::persistentDataPath(), world.dataFolder());
}

}  // namespace
