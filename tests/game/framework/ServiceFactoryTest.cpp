/*
 * Exercises a service locator: what it makes on lookup, what it caches and what it forgets on a
 * reset. Registration only records how to get a service; the instance comes with the first lookup,
 * unless one was handed in. Component services live on scene objects and can die with them, while
 * plain ones are held through shared pointers. Types that implement IMultiSceneSingleton outlive a
 * reset and may supply a routine to run when a new scene loads. The counters in the helper types
 * show how far such a routine got.
 */
#include "game/framework/ServiceFactory.h"

#include <gtest/gtest.h>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/testing/TestWorld.h"

using engine::GameObject;
using engine::testing::TestWorld;
using Quenby::ServiceFactory;

namespace Quenby {
class ScoreBoard : public engine::MonoBehaviour {
    LUMORA_OBJECT(ScoreBoard, engine::MonoBehaviour)
};
LUMORA_DEFINE_TYPE(ScoreBoard, "Quenby.ScoreBoard") {}

// A scene-independent component service whose routine the locator can start.
class SessionClock : public engine::MonoBehaviour, public IMultiSceneSingleton {
    LUMORA_OBJECT(SessionClock, engine::MonoBehaviour)
public:
    int ticks = 0;
    // The count tells how far the routine ran: 0 means made but not started, 1 means run up to the
    // await, 2 means resumed on a later frame.
    engine::Routine HandleNewSceneLoaded() override {
        ++ticks;
        co_await engine::NextFrame{};
        ++ticks;
    }
};
LUMORA_DEFINE_TYPE(SessionClock, "Quenby.SessionClock") {}
}  // namespace Quenby

namespace {

struct IScorer {
    virtual ~IScorer() = default;
};
struct Scorer : IScorer {};

struct Keeper : Quenby::IMultiSceneSingleton {
    int bodyRuns = 0;
    // The co_return makes this a coroutine, so calling it yields a routine, and the count rises
    // only if something runs that routine.
    engine::Routine HandleNewSceneLoaded() override {
        ++bodyRuns;
        co_return;
    }
};

struct Plain {};

class ServiceFactoryTest : public ::testing::Test {
protected:
    // Declared ahead of the locator, so the world is built first and is still there when the
    // locator is destroyed.
    TestWorld world;
    ServiceFactory services;
};

TEST_F(ServiceFactoryTest, UnregisteredTypeResolvesToNothing) {
    EXPECT_EQ(services.Resolve<Plain>(), nullptr);
    EXPECT_EQ(services.Resolve<Quenby::ScoreBoard>(), nullptr);
    // The failed lookup must not leave a component behind as a side effect.
    EXPECT_TRUE(engine::Object::FindObjectsOfType<Quenby::ScoreBoard>().empty());
    EXPECT_TRUE(services.IsEmpty());
}

TEST_F(ServiceFactoryTest, ComponentSingletonIsMadeOnceOnANamedSceneObject) {
    services.RegisterSingleton<Quenby::ScoreBoard>();
    // Passing true asks for an instance that already exists, and registering alone has made none.
    EXPECT_EQ(services.Resolve<Quenby::ScoreBoard>(true), nullptr) << "only-existing makes nothing";
    EXPECT_TRUE(engine::Object::FindObjectsOfType<Quenby::ScoreBoard>().empty());

    auto board = services.Resolve<Quenby::ScoreBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->gameObject()->GetName(), "Quenby.ScoreBoard (singleton)");
    EXPECT_FALSE(board->gameObject()->scene()->isPersistent());
    // Both kinds of lookup must now give the cached component, not a second one.
    EXPECT_EQ(services.Resolve<Quenby::ScoreBoard>().get(), board.get());
    EXPECT_EQ(services.Resolve<Quenby::ScoreBoard>(true).get(), board.get());
}

TEST_F(ServiceFactoryTest, DestroyedComponentSingletonIsMadeAgain) {
    services.RegisterSingleton<Quenby::ScoreBoard>();
    // The ID is kept as a number because the component itself is gone by the time of the
    // comparison.
    int firstId = services.Resolve<Quenby::ScoreBoard>()->GetInstanceID();
    engine::Object::Destroy(services.Resolve<Quenby::ScoreBoard>()->gameObject());
    // Destruction takes effect at the end of the frame, so the lookup below needs this step first.
    world.Step();
    // The registration outlasts its object: the only-existing lookup finds nothing, and the
    // ordinary one after it makes a replacement.
    EXPECT_EQ(services.Resolve<Quenby::ScoreBoard>(true), nullptr);
    auto again = services.Resolve<Quenby::ScoreBoard>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetInstanceID(), firstId);
}

TEST_F(ServiceFactoryTest, PlainSingletonsAndTransients) {
    services.RegisterSingleton<IScorer, Scorer>();
    services.RegisterTransient<Plain, Plain>();
    auto scorer = services.Resolve<IScorer>();
    ASSERT_NE(scorer, nullptr);
    EXPECT_NE(dynamic_cast<Scorer*>(scorer.get()), nullptr);
    EXPECT_EQ(services.Resolve<IScorer>(), scorer);
    EXPECT_EQ(services.Resolve<Scorer>(), nullptr) << "registered behind its interface only";

    // Both results are held at once, so different addresses prove two separate objects.
    auto a = services.Resolve<Plain>();
    auto b = services.Resolve<Plain>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(services.Resolve<Plain>(true) == nullptr, false) << "a transient is always made";
}

TEST_F(ServiceFactoryTest, GivenInstanceIsTheSingleton) {
    auto given = std::make_shared<Scorer>();
    services.RegisterSingleton(given);
    // The only-existing lookup succeeds at once, so a given instance counts as already made.
    EXPECT_EQ(services.Resolve<Scorer>(true), given);
    auto* board = GameObject::Create("Board")->AddComponent<Quenby::ScoreBoard>();
    services.RegisterSingleton(board);
    EXPECT_EQ(services.Resolve<Quenby::ScoreBoard>().get(), board);
}

TEST_F(ServiceFactoryTest, ResetKeepsOnlyMultiSceneInstances) {
    services.RegisterSingleton<Keeper>();
    services.RegisterSingleton<Quenby::ScoreBoard>();
    services.RegisterSingleton<IScorer, Scorer>();
    services.RegisterTransient<Plain, Plain>();
    services.RegisterSingleton<Quenby::SessionClock>();
    // Resolving before the reset matters: a multi-scene type is kept for its instance, not for its
    // registration.
    auto keeper = services.Resolve<Keeper>();
    EXPECT_EQ(keeper->bodyRuns, 0) << "the routine made at creation is dropped unrun";
    ASSERT_NE(services.Resolve<Quenby::ScoreBoard>(), nullptr);
    ASSERT_NE(services.Resolve<IScorer>(), nullptr);
    auto clock = services.Resolve<Quenby::SessionClock>();

    services.Reset();
    EXPECT_EQ(services.Resolve<Keeper>(), keeper);
    EXPECT_EQ(services.Resolve<Quenby::SessionClock>(), clock);
    // These are ordinary lookups, which would make a new instance if the registration were still
    // there, so null shows that the reset dropped it too.
    EXPECT_EQ(services.Resolve<Quenby::ScoreBoard>(), nullptr) << "made before the reset, still forgotten";
    EXPECT_EQ(services.Resolve<IScorer>(), nullptr);
    EXPECT_EQ(services.Resolve<Plain>(), nullptr);
    EXPECT_FALSE(services.IsEmpty());

    // Registered (never resolved) multi-scene types have no instance to keep.
    ServiceFactory fresh;
    fresh.RegisterSingleton<Keeper>();
    fresh.Reset();
    EXPECT_TRUE(fresh.IsEmpty());
}

TEST_F(ServiceFactoryTest, NewSceneHandlingRunsRoutinesOfLiveComponentsOnly) {
    services.RegisterSingleton<Keeper>();
    services.RegisterSingleton<Quenby::SessionClock>();
    auto keeper = services.Resolve<Keeper>();
    auto clock = services.Resolve<Quenby::SessionClock>();
    int before = clock->ticks;  // creation asked for a routine and dropped it unrun
    EXPECT_EQ(before, 0);

    services.HandleNewSceneLoaded();
    // The routine runs at once up to its await, giving 1; the next frame resumes it, giving 2.
    EXPECT_EQ(clock->ticks, 1);
    world.Step();
    EXPECT_EQ(clock->ticks, 2);
    EXPECT_EQ(keeper->bodyRuns, 0) << "plain instances are skipped";
}

}  // namespace
