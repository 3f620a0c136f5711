// The shipped loading scene, booted the way the runner boots it.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/platform/Application.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/InternetNotAvailable.h"
#include "game/framework/SceneAutoLoad.h"
#include "game/framework/WaitingBox.h"
#include "engine/testing/TestInput.h"
#include "game/framework/ServiceFactory.h"
#include "game/screens/MusicManager.h"
#include "game/services/AppTrackingTransparency.h"
#include "tests/support/ConsentAnswered.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Boots the shipped loading scene and stops as soon as "Preload" is active, before any time has
// run, so a test can still choose the connectivity and how far the clock goes. The tests cover the
// offline overlay, the timed load of "Main", the start-up window, the back key and the music.
// PreloadStartupWindow reuses this fixture with a table of connection times. Reachability,
// services and content folder are static state that tear-down puts back.
class PreloadScene : public ::testing::Test {
protected:
    void SetUp() override {
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
        lumora_test::AnswerConsent();
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
        ASSERT_EQ(SceneManager::GetActiveScene().name(), "Preload");
    }
    void TearDown() override {
        // Runs after a failed assertion too, so a test that returns early while offline does not
        // leave the next one without a connection.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        Quenby::ServiceFactory::Instance().Reset();
        ContentFolder::Set({});
    }
    TestWorld world{0.1};
};

TEST_F(PreloadScene, OfflineShowsTheOverlayAndComingOnlineHidesIt) {
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    world.RunFor(1.5);
    auto* overlay = Object::FindObjectOfType<Quenby::InternetNotAvailable>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->obj);
    EXPECT_TRUE(overlay->obj->activeInHierarchy());
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "showing the overlay"));
    // Mobile data rather than the local network that tear-down restores: the overlay has to go for
    // this kind of connection as well.
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    world.RunFor(1.0);
    EXPECT_FALSE(overlay->obj->activeInHierarchy());
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

TEST_F(PreloadScene, LoadsMainBehindTheMinimumTimeOnceAllowed) {
    auto* loader = Object::FindObjectOfType<SceneAutoLoad>();
    ASSERT_NE(loader, nullptr);
    // The level loader of the scene releases the hold on its first frame; nothing else does.
    EXPECT_FALSE(loader->allowNextScene);
    // The flag was checked as false before any step, so this sees it change rather than start out
    // true.
    ASSERT_TRUE(world.RunUntil([loader] { return loader->allowNextScene; }, 1.0));
    // With the release about one 0.1 s step in, this ends near 5.6 s, still short of 6 s. The 2 s
    // allowed below then reach past it.
    world.RunFor(5.5);
    EXPECT_FALSE(SceneManager::GetSceneByName("Main").IsValid()) << "the 6 s minimum has not passed";
    EXPECT_TRUE(world.RunUntil([] { return SceneManager::GetSceneByName("Main").IsValid(); }, 2.0));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Preload") << "an additive load keeps the active scene";
}

// One row of the start-up table; onlineAt is compared with the unscaled clock, and started says
// whether the wait is expected to complete.
struct StartupWindowCase {
    const char* name;
    double onlineAt;  // seconds after launch
    bool started;
};

class PreloadStartupWindow : public PreloadScene, public ::testing::WithParamInterface<StartupWindowCase> {};

// The start-up waits out its whole 60 s window, well past the loading scene's unload.
TEST_P(PreloadStartupWindow, ServicesStartWhenTheDeviceComesOnlineWithinTheWindow) {
    const StartupWindowCase& c = GetParam();
    // The counter is static and keeps its value between cases, so only its increase during this
    // one is compared.
    const int before = Quenby::ATT::AppTrackingTransparency::completedWaits;
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    ASSERT_TRUE(world.RunUntil([] { return !SceneManager::GetSceneByName("Preload").IsValid(); }, 15))
        << "the loading scene unloads at the hand-over";
    // The limit of 80 s leaves room for the later row's 70 s. The device stays offline until this
    // returns.
    world.RunUntil([&c] { return Time::unscaledTimeAsDouble() >= c.onlineAt; }, 80);
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    world.RunFor(3);
    // Online at 30 s, the run ends near 33 s, so a completed wait comes from the connection and
    // not from the window closing. Online at 70 s, the 60 s window has already closed: the count
    // stays the same and the timeout is in the log.
    EXPECT_EQ(Quenby::ATT::AppTrackingTransparency::completedWaits - before, c.started ? 1 : 0);
    EXPECT_EQ(world.log().Contains(LogLevel::Exception, "no value came within 60 s"), !c.started);
}

// The rows lie on either side of the 60 s limit. Their names become part of the test names, so
// they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, PreloadStartupWindow,
                         ::testing::Values(StartupWindowCase{"OnlineAtThirtySeconds", 30, true},
                                           StartupWindowCase{"OnlineAfterTheWindow", 70, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreloadScene, TheBackKeyClosesTheWaitingBoxAlsoWhilePaused) {
    world.Step();
    auto* box = WaitingBox::Setup();
    ASSERT_NE(box, nullptr);
    world.Step();
    EXPECT_TRUE(box->gameObject()->activeInHierarchy());
    Time::SetTimeScale(0);
    engine::testing::TestInput input(world);
    input.PressKey(KeyCode::Escape);
    // Counted in frames because the time scale is 0: the box has to close without scaled time
    // moving on.
    world.StepFrames(3);
    EXPECT_FALSE(box->gameObject()->activeInHierarchy());
}

TEST_F(PreloadScene, MusicManagerPersistsWithItsClipsAndStartsTheLoopingMusic) {
    MusicManager* music = MusicManager::Instance();
    ASSERT_NE(music, nullptr);
    // The persistent scene keeps the manager alive when the loading scene unloads.
    EXPECT_TRUE(music->gameObject()->scene()->isPersistent());
    for (const auto* clip : {music->BGMusic.Get(), music->winSound.Get(), music->findSound.Get(),
                             music->finalStepSound.Get()}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length, 0.0f);
    }
    ASSERT_TRUE(music->musicSource && music->soundSource && music->soundMixer);
    EXPECT_NE(music->musicSource.Get(), music->soundSource.Get());
    EXPECT_TRUE(music->soundMixer->audioMixer);
    world.Step();
    EXPECT_TRUE(music->IsMusicPlaying());
    EXPECT_TRUE(music->bgMusicIsPlay());
    EXPECT_TRUE(music->musicSource->loop);
    music->PlayOneShot(music->findSound.Get(), MusicManager::SourceAudio::Effect);
    ASSERT_EQ(music->effectSource.size(), 1u);
    // The effect source created for the sound must play through the sound mixer group.
    EXPECT_EQ(music->effectSource[0]->outputAudioMixerGroup.Get(), music->soundMixer.Get());
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

}  // namespace
