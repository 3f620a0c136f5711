/*
 * Drives SceneManager through additive, single, held, unknown and failing loads, stepping a
 * TestWorld by hand to show on which frame each change lands. RegisterScenes supplies three small
 * scenes whose Recorder components write to a shared journal, and SceneEvents collects the loaded
 * and unloaded events in order. Requests only queue work: scene count, active scene and events
 * change during a later Step, so the tests check state both before and after stepping.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/Recorder.h"

using namespace engine;
using engine::testing::TestWorld;
using lumora_test::Recorder;

namespace {

// Three scenes, each with one recorder labelled after the scene.
void RegisterScenes() {
    // Registration order also gives the build index, so LoadScene(1) in Reloader means Main.
    for (const char* name : {"Preload", "Main", "Menu"}) {
        SceneManager::RegisterBuilder(name, [name](Scene) {
            // Has to be set before AddComponent, so that the recorder created next writes its
            // journal lines under this scene's name.
            Recorder::nextLabel = name;
            GameObject::Create(std::string(name) + "Root")->AddComponent<Recorder>();
            return true;
        });
    }
}

// Collects only events raised after it is constructed, so tests create it once the scenes they
// don't want to see are loaded. The handlers capture this, so a copy would not receive lines of
// its own.
struct SceneEvents {
    std::vector<std::string> lines;
    SceneEvents() {
        SceneManager::sceneLoaded().Add([this](Scene s, LoadSceneMode) { lines.push_back("loaded " + s.name()); });
        SceneManager::sceneUnloaded().Add([this](Scene s) { lines.push_back("unloaded"); });
    }
};

TEST(SceneManager, HeldAdditiveLoadStopsAtNinetyPercentUntilReleased) {
    TestWorld world;
    RegisterScenes();
    SceneManager::LoadFirstScene();
    SceneEvents events;
    SceneManager::SetLoadFrames(3);

    auto op = SceneManager::LoadSceneAsync("Main", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    std::vector<float> progress;
    // Three frames cover the load and three more show that the hold does not creep forward.
    for (int i = 0; i < 6; ++i) {
        world.Step();
        progress.push_back(op->progress());
    }
    // Loading fills 0.9 over the 3 load frames, so each step adds 0.3: 0.3, 0.6, 0.9. The last
    // tenth belongs to activation.
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[5], 0.9f) << "a held load stays at 0.9";
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 1);

    bool completed = false;
    op->completed.Add([&](AsyncOperation&) { completed = true; });
    op->SetAllowSceneActivation(true);
    // Releasing the hold does not activate the scene by itself; that takes the next step.
    EXPECT_FALSE(op->isDone());
    world.Step();
    EXPECT_TRUE(op->isDone()) << "activation at the end of the frame after the release";
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Preload") << "an additive load keeps the active scene";
    EXPECT_EQ(events.lines, (std::vector<std::string>{"loaded Main"}));
}

TEST(SceneManager, UnloadRaisesEventOnceAndMovesActiveSceneToFirstRemaining) {
    TestWorld world;
    RegisterScenes();
    SceneManager::LoadFirstScene();
    auto op = SceneManager::LoadSceneAsync("Main", LoadSceneMode::Additive);
    world.RunUntil([&] { return op->isDone(); });
    world.Step();
    SceneEvents events;
    // Drops the lines written while loading, so the comparison below sees only what the unload
    // caused.
    Recorder::Journal().clear();

    auto unload = SceneManager::UnloadSceneAsync("Preload");
    ASSERT_TRUE(unload);
    EXPECT_EQ(SceneManager::sceneCount(), 2) << "unloading is deferred to the end of the frame";
    world.Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(events.lines, (std::vector<std::string>{"unloaded"}));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    EXPECT_EQ(lumora_test::JournalWithout("Update"),
              (std::vector<std::string>{"Preload.OnDisable", "Preload.OnDestroy"}));
    // A further frame shows that the event is not raised a second time.
    world.Step();
    EXPECT_EQ(events.lines.size(), 1u);
}

// Asks for another single load from inside the sceneLoaded event. It subscribes in Start, so a
// frame must pass before the load under test.
class Reloader : public MonoBehaviour {
    LUMORA_OBJECT(Reloader, MonoBehaviour)
public:
    void Start() override {
        SceneManager::sceneLoaded().Add([](Scene s, LoadSceneMode) {
            // The name test comes first, so only loads of Menu are counted, and only the first of
            // them asks for scene 1. This keeps the callback from requesting loads again and
            // again.
            if (s.name() == "Menu" && ++reloads == 1) SceneManager::LoadScene(1);
        });
    }
    static inline int reloads = 0;
};
LUMORA_DEFINE_TYPE(Reloader, "LumoraTest.Reloader") {}

TEST(SceneManager, SingleLoadInsideCallbackHappensAtEndOfFrame) {
    TestWorld world;
    RegisterScenes();
    SceneManager::LoadFirstScene();
    auto* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Reloader>();
    // The single load of Menu clears out Preload's objects, and the keeper must outlast it for the
    // last check.
    Object::DontDestroyOnLoad(keeper);
    Reloader::reloads = 0;
    world.Step();
    SceneEvents events;

    SceneManager::LoadScene("Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Preload");
    world.Step();
    // Menu loaded, and the reload it asked for ran at the end of the same frame.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"unloaded", "loaded Menu", "unloaded", "loaded Main"}));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    EXPECT_TRUE(keeper->activeInHierarchy()) << "persistent objects survive single loads";
}

TEST(SceneManager, UnknownSceneLogsAndReturnsNothing) {
    TestWorld world;
    RegisterScenes();
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync(7, LoadSceneMode::Additive), nullptr);
    SceneManager::LoadScene("Nowhere");
    world.Step();
    // One error comes from LoadSceneAsync and one from LoadScene, which has no return value to
    // report the failure with.
    EXPECT_EQ(world.log().Count(LogLevel::Error, "Nowhere"), 2);
    EXPECT_EQ(world.log().Count(LogLevel::Error, "index 7"), 1);
}

TEST(SceneManager, FailingBuilderLeavesNoSceneBehind) {
    TestWorld world;
    // Creates an object before failing, so there is something half built to clean up.
    SceneManager::RegisterBuilder("Broken", [](Scene) {
        GameObject::Create("half");
        return false;
    });
    auto op = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
    world.StepFrames(3);
    // A failed load still finishes its operation, so isDone alone does not prove that the scene
    // exists.
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Broken").IsValid(), false);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "could not be built"));
}

}  // namespace
