/*
 * Exercises a singleton base that finds its component in the loaded scenes or else creates one on
 * a persistent object. The result is cached in static state, so a later call neither searches nor
 * logs again. Several loaded instances bring an error, but the first found is kept and the others
 * are left alone. Once an instance has gone with its scene, a guard makes calls return null with a
 * warning until another component of that type wakes. The log lines are part of what is checked,
 * since they show which path a call took.
 */
#include "game/framework/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"

using engine::GameObject;
using engine::LogLevel;
using engine::SceneManager;
using engine::testing::TestWorld;

// Each test uses its own manager type: the bases keep static state per type for the whole run.
namespace Quenby {
class CreatedManager : public Singleton<CreatedManager> {
    LUMORA_OBJECT(CreatedManager, Singleton<CreatedManager>)
public:
    int value = 0;
};
LUMORA_DEFINE_TYPE(CreatedManager, "Quenby.CreatedManager") { t.Field("value", &CreatedManager::value); }

class DuplicatedManager : public Singleton<DuplicatedManager> {
    LUMORA_OBJECT(DuplicatedManager, Singleton<DuplicatedManager>)
};
LUMORA_DEFINE_TYPE(DuplicatedManager, "Quenby.DuplicatedManager") {}

class SceneManagerOwned : public Singleton<SceneManagerOwned> {
    LUMORA_OBJECT(SceneManagerOwned, Singleton<SceneManagerOwned>)
};
LUMORA_DEFINE_TYPE(SceneManagerOwned, "Quenby.SceneManagerOwned") {}
}  // namespace Quenby

namespace {

const char* const kDuplicateLine =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
    "might fix it.";

TEST(QuenbySingleton, CreatesOnePersistentNamedObjectWhenNoneIsLoaded) {
    TestWorld world;
    using Quenby::CreatedManager;

    CreatedManager* first = CreatedManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->GetName(), "(singleton) Quenby.CreatedManager");
    // The persistent scene is what lets a created instance outlive scene changes.
    EXPECT_TRUE(first->gameObject()->scene()->isPersistent());
    EXPECT_EQ(first->value, 0) << "a bare component, no editor values";
    EXPECT_EQ(world.log().Messages(LogLevel::Info),
              (std::vector<std::string>{"[Singleton] An instance of Quenby.CreatedManager is needed in the scene, so "
                                        "'(singleton) Quenby.CreatedManager (engine.GameObject)' was created with "
                                        "DontDestroyOnLoad."}));

    // Emptied so that the check below covers only the calls made after creation.
    world.log().Clear();
    EXPECT_EQ(CreatedManager::Instance(), first);
    EXPECT_TRUE(CreatedManager::IsExist());
    EXPECT_TRUE(world.log().Entries().empty()) << "a cached instance logs nothing";
    EXPECT_EQ(engine::Object::FindObjectsOfType<CreatedManager>().size(), 1u);
}

TEST(QuenbySingleton, TwoLoadedReportTheErrorAndKeepTheFirstFound) {
    TestWorld world;
    using Quenby::DuplicatedManager;
    auto* a = GameObject::Create("ManagerA")->AddComponent<DuplicatedManager>();
    GameObject::Create("ManagerB")->AddComponent<DuplicatedManager>();

    EXPECT_EQ(DuplicatedManager::Instance(), a);
    EXPECT_EQ(DuplicatedManager::Instance(), a);
    // One line for two calls: the first call reports the duplicate and caches a, and the second
    // returns the cached one without counting again.
    EXPECT_EQ(world.log().Messages(LogLevel::Error), (std::vector<std::string>{kDuplicateLine}));
    EXPECT_EQ(engine::Object::FindObjectsOfType<DuplicatedManager>().size(), 2u) << "none is destroyed";
    // Neither of the informational lines may appear here, the one for creating or the one for
    // using an existing instance.
    EXPECT_FALSE(world.log().Contains(LogLevel::Info, "[Singleton]"));
}

TEST(QuenbySingleton, SceneOwnedInstanceGoesWithItsSceneAndGuardHoldsUntilOneWakes) {
    TestWorld world;
    using Quenby::SceneManagerOwned;
    // The component sits on an ordinary scene object, so unlike a created singleton it does not
    // survive the next load.
    SceneManager::RegisterBuilder("Loading", [](engine::Scene) {
        GameObject::Create("Services")->AddComponent<SceneManagerOwned>();
        return true;
    });
    SceneManager::RegisterBuilder("Game", [](engine::Scene) { return true; });
    SceneManager::LoadFirstScene();

    // This call finds and caches the scene's component, so it is a known instance that goes away
    // below.
    SceneManagerOwned* found = SceneManagerOwned::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "[Singleton] Using instance already created: Services"));

    // The scene change alone is enough to raise the guard; the world does not have to shut down.
    SceneManager::LoadScene("Game");
    world.Step();
    const std::string quitLine = "[Singleton] Instance 'Quenby.SceneManagerOwned' already destroyed on application "
                                 "quit. Won't create again - returning null.";
    for (int call = 0; call < 2; ++call) EXPECT_EQ(SceneManagerOwned::Instance(), nullptr);
    // The warning is repeated on each call, so two calls give two lines, unlike the duplicate
    // error, which came once.
    EXPECT_EQ(world.log().Count(LogLevel::Warning, quitLine), 2);
    EXPECT_EQ(engine::Object::FindObjectsOfType<SceneManagerOwned>().size(), 0u) << "the guard creates nothing";

    // Adding the component wakes it at once, and that lifts the guard, so the next call returns it
    // instead of null.
    auto* woken = GameObject::Create("NextServices")->AddComponent<SceneManagerOwned>();
    EXPECT_EQ(SceneManagerOwned::Instance(), woken);
}

}  // namespace
