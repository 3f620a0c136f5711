/*
 * Follows a found item from the tap to the tick on its slot, checking each stage against game
 * time. A tap hides the item and notifies at once, a particle leaves about 0.2 s later, and its
 * landing marks the slot and sends the second notification. The fixture listens to both topics and
 * stores each notice with its time, so tests can run the world until a given number has arrived.
 * Observer and time scale are shared by the whole process and are put back when the fixture ends.
 */
#include "game/gameplay/ItemFind.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "tests/support/FindLoopScene.h"

using namespace engine;
using engine::testing::TestWorld;
using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

namespace {

// Records the find topics with the game time they came at.
class FindTimeline : public ::testing::Test {
protected:
    TestWorld world;
    lumora_test::FindLoopScene scene{world};
    struct Notice {
        std::string topic;
        ItemFind* item;
        // Copied at the moment of the notice, because wasFound on the item changes right
        // afterwards.
        bool foundWhenNotified;
        double at;
    };
    std::vector<Notice> notices;
    // Keeps each registered callback so that the destructor can pass the same one to
    // RemoveObserver.
    std::vector<std::pair<std::string_view, Observer::CallBackObserver>> listeners;

    FindTimeline() {
        scene.SetProgress(4, 4);
        scene.BuildLevel(4);
        world.Step();
        world.Step();
        for (std::string_view topic : {ObserverName::CLICK_FIND_ITEM, ObserverName::COMPLETE_FIND_ONE_ITEM}) {
            auto listener = Observer::CallBackObserver::From([this, topic](const std::any& data) {
                // This form of any_cast throws if the notice carries anything other than an
                // ItemFind pointer, so a wrong payload cannot pass unseen.
                ItemFind* item = std::any_cast<ItemFind*>(data);
                notices.push_back({std::string(topic), item, item->wasFound, Time::timeAsDouble()});
            });
            Observer::Instance().AddObserver(topic, listener);
            listeners.emplace_back(topic, listener);
        }
    }
    ~FindTimeline() override {
        // The listeners capture this fixture; left registered, they would be called on a dead
        // object by the next find.
        for (auto& [topic, listener] : listeners) Observer::Instance().RemoveObserver(topic, listener);
        // Needed after the tests that freeze time, including when one of them stops early while
        // the scale is still zero.
        Time::SetTimeScale(1);
    }
    int Flying() const { return static_cast<int>(scene.canvas->gameObject()->GetComponentsInChildren<SnowMissile>().size()); }
    // Expected flight time in seconds. Despite its name, moveDuration divides: 30 units with a
    // value of 5 take 30 / 10 / 5 = 0.6 s, and a larger value makes the flight shorter.
    float FlightOf(ItemFind* item) const {
        return Vector3::Distance(item->transform()->position(), item->itemFindSlot->transform()->position()) / 10 /
               scene.factory->snowMissile->moveDuration;
    }
};

TEST_F(FindTimeline, ATapHidesTheItemAndItsParticleLandsOnTheSlot) {
    ItemFind* item = scene.items[1];
    const double tap = Time::timeAsDouble();
    const float flight = FlightOf(item);
    // Guarantees that the particle is still on its way when the checks at 0.18 s and 0.23 s look
    // for it.
    ASSERT_GT(flight, 0.3f);
    item->OnClickItem();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].topic, "CLICK_FIND_ITEM");
    // The notice goes out before the item is marked as found, so a listener still sees it as
    // unfound; by the time the tap returns the flag is set.
    EXPECT_FALSE(notices[0].foundWhenNotified);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_TRUE(item->wasFound);

    world.RunFor(0.18);
    EXPECT_EQ(Flying(), 0);
    world.RunFor(0.05);
    EXPECT_EQ(Flying(), 1);
    EXPECT_FALSE(item->itemFindSlot->bordertTick->gameObject()->activeSelf());

    ASSERT_TRUE(world.RunUntil([this] { return notices.size() == 2; }, 5));
    EXPECT_EQ(notices[1].topic, "COMPLETE_FIND_ONE_ITEM");
    EXPECT_EQ(notices[1].item, item);
    // The launch delay plus the flight, with two and a half frames of 1/60 s allowed for rounding
    // to whole frames.
    EXPECT_NEAR(notices[1].at - tap, 0.2 + flight, 2.5 / 60);
    EXPECT_TRUE(item->itemFindSlot->bordertTick->gameObject()->activeSelf());
    EXPECT_FALSE(item->itemFindSlot->border->gameObject()->activeSelf());
    EXPECT_EQ(scene.level->itemFoundAmount, 1);

    // The particle rests on the slot for a quarter second, then goes back to the pool.
    world.RunFor(0.2);
    EXPECT_EQ(SimplePool::GetStackCount(scene.factory->snowMissile->gameObject()), 0);
    world.RunFor(0.1);
    EXPECT_EQ(SimplePool::GetStackCount(scene.factory->snowMissile->gameObject()), 1);
}

TEST_F(FindTimeline, AFindStandsStillWhileTheTimeScaleIsZero) {
    ItemFind* item = scene.items[0];
    item->OnClickItem();
    // Frozen during the delay before launch: three seconds pass without a particle. The second
    // freeze below does the same in mid-flight.
    Time::SetTimeScale(0);
    world.RunFor(3);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(notices.size(), 1u);
    Time::SetTimeScale(1);
    world.RunFor(0.25);
    EXPECT_EQ(Flying(), 1);
    Time::SetTimeScale(0);
    world.RunFor(3);
    EXPECT_EQ(notices.size(), 1u) << "the flight waits too";
    Time::SetTimeScale(1);
    ASSERT_TRUE(world.RunUntil([this] { return notices.size() == 2; }, 5));
}

TEST_F(FindTimeline, TwoFindsATenthApartFlyTwoParticles) {
    scene.items[0]->OnClickItem();
    world.RunFor(0.1);
    scene.items[3]->OnClickItem();
    world.RunFor(0.25);
    // At 0.35 s the first particle, due at 0.2, and the second, due at 0.1 + 0.2 = 0.3, are both
    // in the air.
    EXPECT_EQ(Flying(), 2);
    ASSERT_TRUE(world.RunUntil([this] { return notices.size() == 4; }, 5));
    EXPECT_EQ(notices[2].topic, "COMPLETE_FIND_ONE_ITEM");
    EXPECT_EQ(notices[3].topic, "COMPLETE_FIND_ONE_ITEM");
    // Notices 0 and 1 are the taps. The landing order depends on the distances, so the test only
    // requires two different items.
    EXPECT_NE(notices[2].item, notices[3].item);
    EXPECT_TRUE(scene.items[0]->itemFindSlot->bordertTick->gameObject()->activeSelf());
    EXPECT_TRUE(scene.items[3]->itemFindSlot->bordertTick->gameObject()->activeSelf());
    EXPECT_EQ(scene.level->itemFoundAmount, 2);
}

TEST_F(FindTimeline, ItemsAreTappableFromAThirdOfTheirThreshold) {
    ItemFind* item = scene.items[0];
    // A third of 4.5 is 1.5: a content scale of 1.49 is too small, and exactly 1.5 already counts.
    item->zoomValueAllowSeeItem = 4.5f;
    scene.level->content->SetLocalScale({1.49f, 1.49f, 1});
    EXPECT_FALSE(item->CanSeeItem());
    scene.level->content->SetLocalScale({1.5f, 1.5f, 1});
    EXPECT_TRUE(item->CanSeeItem());
}

}  // namespace
