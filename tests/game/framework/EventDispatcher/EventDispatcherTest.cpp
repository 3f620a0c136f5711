/*
 * Checks the event dispatcher: how its single instance appears, how listeners are added, removed
 * and called, and when it goes away. Listeners are delegates stored under an event id, and a post
 * hands each one an optional payload. The fixture records payloads in a vector, and several tests
 * compare the info log, since that is where the dispatcher tells a missing entry from an emptied
 * one. Some calls go through the extension helpers, which reach the same instance.
 */
#include "game/framework/EventDispatcher/EventDispatcher.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/EventDispatcher/EventDispatcherExtension.h"

using engine::GameObject;
using engine::LogLevel;
using EventDispatcher::EventDispatcherExtension;
using EventDispatcher::EventID;
using Dispatcher = EventDispatcher::EventDispatcher;

namespace {

class EventDispatcherTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    std::vector<int> received;
    // Stores the int payload, or -1 when the post had none; any other payload type would make
    // any_cast throw. Keeping it as one member matters for removal, as a delegate made anew from
    // the same lambda wouldn't be equal to it.
    Dispatcher::Callback record = Dispatcher::Callback::From([this](const std::any& p) {
        received.push_back(p.has_value() ? std::any_cast<int>(p) : -1);
    });
    // Tests that compare this whole list also fail on an extra info line.
    std::vector<std::string> Infos() { return world.log().Messages(LogLevel::Info); }
};

TEST_F(EventDispatcherTest, FirstUseMakesADispatcherObjectOfTheScene) {
    EXPECT_FALSE(Dispatcher::HasInstance());
    Dispatcher* d = Dispatcher::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gameObject()->GetName(), "Singleton - EventDispatcher");
    // Not persistent, so the dispatcher is destroyed along with its scene.
    EXPECT_FALSE(d->gameObject()->scene()->isPersistent());
    EXPECT_EQ(Dispatcher::Instance(), d);
    EXPECT_TRUE(Dispatcher::HasInstance());
}

// Both posts must log the same line. Had the first one created an empty entry, the second would
// report an emptied key instead.
TEST_F(EventDispatcherTest, PostingWithoutListenersLogsAndLeavesNoEntry) {
    Dispatcher::Instance()->PostEvent(EventID::START_GAME);
    Dispatcher::Instance()->PostEvent(EventID::START_GAME);
    EXPECT_EQ(Infos(), (std::vector<std::string>(2, "No listeners for this event : START_GAME")));
}

TEST_F(EventDispatcherTest, EmptiedEntryIsReportedOnceThenRemoved) {
    auto* d = Dispatcher::Instance();
    d->RegisterListener(EventID::COIN_GEM_CHANGE, record);
    // Leaves the key in place with no listeners. The first post reports and removes it, so the
    // second finds no key at all.
    d->RemoveListener(EventID::COIN_GEM_CHANGE, record);
    d->PostEvent(EventID::COIN_GEM_CHANGE, 5);
    d->PostEvent(EventID::COIN_GEM_CHANGE, 5);
    d->RemoveListener(EventID::ENEMY_COMPLETE_TURN, record);
    EXPECT_EQ(Infos(), (std::vector<std::string>{"PostEvent COIN_GEM_CHANGEbut no listener remain, Remove this key",
                                                 "No listeners for this event : COIN_GEM_CHANGE",
                                                 "RemoveListener, not found key : ENEMY_COMPLETE_TURN"}));
    EXPECT_TRUE(received.empty());
}

TEST_F(EventDispatcherTest, DuplicatesRunTwiceAndRemovalTakesTheLastAdded) {
    auto* d = Dispatcher::Instance();
    int other = 0;
    auto count = Dispatcher::Callback::From([&](const std::any&) { ++other; });
    d->RegisterListener(EventID::START_GAME, record);
    d->RegisterListener(EventID::START_GAME, count);
    d->RegisterListener(EventID::START_GAME, record);
    d->PostEvent(EventID::START_GAME, 1);
    EXPECT_EQ(received, (std::vector<int>{1, 1}));
    EXPECT_EQ(other, 1);

    // Each call takes out one entry: record, count, record loses one record and then count. The
    // remaining record receives 2 and then -1 for the post without a payload.
    d->RemoveListener(EventID::START_GAME, record);
    d->RemoveListener(EventID::START_GAME, count);
    // The helpers accept a null sender.
    EventDispatcherExtension::PostEvent(nullptr, EventID::START_GAME, 2);
    EventDispatcherExtension::PostEvent(nullptr, EventID::START_GAME);
    EXPECT_EQ(received, (std::vector<int>{1, 1, 2, -1}));
    EXPECT_EQ(other, 1);
}

// Listeners run in the order they were added, and an exception isn't caught on the way. The one
// registered after the failing listener is therefore not called for that post.
TEST_F(EventDispatcherTest, FailingListenerEndsThePostAndReachesThePoster) {
    auto* d = Dispatcher::Instance();
    d->RegisterListener(EventID::START_GAME,
                        Dispatcher::Callback::From([](const std::any&) { throw std::runtime_error("broken"); }));
    d->RegisterListener(EventID::START_GAME, record);
    EXPECT_THROW(d->PostEvent(EventID::START_GAME, 3), std::runtime_error);
    EXPECT_TRUE(received.empty());
}

TEST_F(EventDispatcherTest, SecondDispatcherDestroysItsOwnObject) {
    Dispatcher* first = Dispatcher::Instance();
    auto* second = GameObject::Create("Extra");
    second->AddComponent<Dispatcher>();
    // The message is logged while the component is being added, but the extra object is only gone
    // after the next step.
    EXPECT_TRUE(world.log().Contains(
        LogLevel::Info, "An instance of EventDispatcher already exist : Singleton - EventDispatcher So destroy this "
                        "instance : Extra"));
    world.Step();
    EXPECT_EQ(Dispatcher::Instance(), first);
    EXPECT_EQ(engine::Object::FindObjectsOfType<Dispatcher>().size(), 1u);
}

TEST_F(EventDispatcherTest, GoesWithItsSceneAndTheNextUseStartsEmpty) {
    engine::SceneManager::RegisterBuilder("Game", [](engine::Scene) { return true; });
    engine::SceneManager::RegisterBuilder("Game2", [](engine::Scene) { return true; });
    // Loaded before the dispatcher is first used, so the dispatcher belongs to the scene that
    // Game2 replaces.
    engine::SceneManager::LoadFirstScene();
    EventDispatcherExtension::RegisterListener(nullptr, EventID::START_GAME, record);
    engine::SceneManager::LoadScene("Game2");
    world.Step();
    // Has to come before the next Instance call, which would create a new dispatcher.
    EXPECT_FALSE(Dispatcher::HasInstance());
    Dispatcher::Instance()->PostEvent(EventID::START_GAME, 4);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "No listeners for this event : START_GAME"));
}

}  // namespace
