/*
 * Drives SceneAutoLoad through simulated time and checks when its target scene is built, held back
 * and activated. LoaderWorld registers a scene with the loader and a target scene, then opens the
 * first; a test sets the loader up inside that scene's builder, before the world is stepped, and
 * afterwards reads the scene manager and the recorded events. The table covers the conditions for
 * activation, the single tests the delay, reloading and destruction. The last test is about
 * PersistentRoot and needs no loader.
 */
#include "game/framework/SceneAutoLoad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Engine.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// A loading scene holding the loader, and a game scene that marks itself when built.
struct LoaderWorld {
    TestWorld world{0.1};
    SceneAutoLoad* loader = nullptr;
    int mainBuilds = 0;
    std::vector<float> progress;
    int successes = 0;

    // The builders and listeners capture this, so a LoaderWorld must stay where it was
    // constructed. LoadFirstScene opens Preload, which sets loader before the constructor returns.
    explicit LoaderWorld(const std::function<void(SceneAutoLoad&)>& configure) {
        SceneManager::RegisterBuilder("Preload", [this, configure](Scene) {
            loader = GameObject::Create("Loader")->AddComponent<SceneAutoLoad>();
            loader->sceneNameToLoad = SceneName::Main;
            // Runs after the default target is set, so a test can replace it, as the one that
            // targets Preload does.
            configure(*loader);
            loader->onLoadingProgress.AddListener([this](float p) { progress.push_back(p); });
            loader->onLoadSuccess.AddListener([this] { ++successes; });
            return true;
        });
        SceneManager::RegisterBuilder("Main", [this](Scene) {
            ++mainBuilds;
            GameObject::Create("Game");
            return true;
        });
        SceneManager::LoadFirstScene();
    }
    bool MainActive() const { return SceneManager::GetSceneByName("Main").IsValid(); }
};

struct GateCase {
    const char* name;
    float minLoadingTime;
    bool skip;
    float timeScale;
    double allowAt;   // seconds after start at which allowNextScene is set; negative: never
    double loadedBy;  // the scene must be active by then; negative: never within 12 s
};

class SceneAutoLoadGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(SceneAutoLoadGate, ActivatesWhenProgressTimeAndPermissionAllAgree) {
    const GateCase& c = GetParam();
    LoaderWorld w([&](SceneAutoLoad& l) {
        l.setActiveAfterLoad = true;
        l.minLoadingTime = c.minLoadingTime;
        l.skipMinLoadingTime = c.skip;
    });
    Time::SetTimeScale(c.timeScale);
    double activatedAt = -1;
    // Each pass is one 0.1 s frame, and activatedAt holds the time at the start of the frame in
    // which the scene became active.
    for (double t = 0; t < 12; t += 0.1) {
        if (c.allowAt >= 0 && t >= c.allowAt) w.loader->allowNextScene = true;
        w.world.Step();
        if (activatedAt < 0 && w.MainActive()) activatedAt = t;
    }
    if (c.loadedBy < 0) {
        EXPECT_LT(activatedAt, 0) << "the scene stays held";
    } else {
        EXPECT_GE(activatedAt, 0);
        EXPECT_LE(activatedAt, c.loadedBy);
        // Together with the line above this makes a window: a loadedBy of 8.3 accepts activation
        // from 7.85 to 8.3.
        EXPECT_GE(activatedAt, c.loadedBy - 0.45) << "activated too early";
        EXPECT_GE(w.successes, 1);
    }
    EXPECT_LE(w.mainBuilds, 1);
    // The row with a minimum of 0 would yield infinity or NaN here if elapsed time were divided by
    // it.
    for (float p : w.progress) EXPECT_TRUE(std::isfinite(p));
}

// Each condition gets a row where it is the last to be met: permission at 8 s after a minimum of
// 6, or the minimum at 6 s after permission at 1. The minimum runs on scaled time, so a time scale
// of 0 holds the scene forever unless the waiver is set.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneAutoLoadGate,
    ::testing::Values(GateCase{"PermissionComesLast", 6, false, 1, 8, 8.3},
                      GateCase{"MinimumTimeComesLast", 6, false, 1, 1, 6.5},
                      GateCase{"WaiverSkipsTheMinimum", 6, true, 1, 1, 1.3},
                      GateCase{"NeverAllowed", 6, false, 1, -1, -1},
                      GateCase{"TimeScaleZeroStopsTheClock", 6, false, 0, 1, -1},
                      GateCase{"TimeScaleZeroWithWaiver", 6, true, 0, 1, 1.3},
                      GateCase{"ZeroMinimumCountsAsMet", 0, false, 1, 1, 1.3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneAutoLoad, ProgressIsUnclampedAndReportedEveryHeldFrame) {
    LoaderWorld w([](SceneAutoLoad& l) {
        l.setActiveAfterLoad = true;
        l.minLoadingTime = 2;
    });
    w.world.RunFor(5);
    ASSERT_FALSE(w.progress.empty());
    EXPECT_NEAR(w.progress.front(), 0.1f / 2, 1e-4) << "the first report is one frame over the minimum";
    // More than 2 means that over 4 s were counted against a minimum of 2 s. Permission is not
    // given in this test, so the scene stays held throughout.
    EXPECT_GT(w.progress.back(), 2.0f) << "the report passes 1 while the scene is held";
    EXPECT_FALSE(w.MainActive());
}

TEST(SceneAutoLoad, WaitsTheDelayPlusAFixedMarginOnUnscaledTime) {
    LoaderWorld w([](SceneAutoLoad& l) { l.delayLoadingTime = 1; });
    Time::SetTimeScale(0);
    // The delay of 1 s is over by now, yet loading has not begun because of the added margin; at
    // 1.5 s the scene is active. The time scale of 0 shows that this wait is unscaled.
    w.world.RunFor(1.1);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    w.world.RunFor(0.4);
    EXPECT_TRUE(w.MainActive()) << "without a hold the scene activates once loaded";
    EXPECT_TRUE(w.progress.empty());
    EXPECT_EQ(w.successes, 0);
}

TEST(SceneAutoLoad, AlreadyLoadedWithoutReloadDoesNothing) {
    // The target is the scene the loader already sits in. It must mark itself loaded without
    // adding a second copy.
    LoaderWorld w([](SceneAutoLoad& l) { l.sceneNameToLoad = SceneName::Preload; });
    w.world.RunFor(2);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(w.loader->isLoaded);
}

TEST(SceneAutoLoad, ReloadWithAutoUnloadReplacesTheLoadedCopy) {
    LoaderWorld w([](SceneAutoLoad&) {});
    w.world.RunFor(1);
    ASSERT_TRUE(w.MainActive());
    // Main is built a second time, but one copy remains at the end, so the first was unloaded. The
    // test leaves the unload setting at its default.
    w.loader->allowReload = true;
    w.loader->LoadScene();
    w.world.RunFor(1);
    EXPECT_EQ(w.mainBuilds, 2);
    int mains = 0;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) mains += SceneManager::GetSceneAt(i).name() == "Main";
    EXPECT_EQ(mains, 1);
}

TEST(SceneAutoLoad, DestroyedBeforeItsTimerFiresLoadsNothing) {
    LoaderWorld w([](SceneAutoLoad&) {});
    Object::Destroy(w.loader->gameObject());
    // Long enough for an intact loader, which has Main active after the same second in the reload
    // test.
    w.world.RunFor(1);
    EXPECT_EQ(w.mainBuilds, 0);
}

TEST(PersistentRoot, KeepsItsObjectAcrossSingleLoads) {
    TestWorld world;
    SceneManager::RegisterBuilder("A", [](Scene) {
        GameObject::Create("Keep")->AddComponent<PersistentRoot>();
        return true;
    });
    SceneManager::RegisterBuilder("B", [](Scene) { return true; });
    SceneManager::LoadFirstScene();
    // B creates no objects, so a PersistentRoot found afterwards can only be the one made in A.
    SceneManager::LoadScene("B");
    world.Step();
    EXPECT_NE(Object::FindObjectOfType<PersistentRoot>(), nullptr);
}

}  // namespace
