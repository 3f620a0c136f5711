#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/WorldStatic.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

TEST(Runtime, FramePhasesRunInOrder) {
    TestWorld world;
    std::vector<FramePhase> seen;
    for (FramePhase p : {FramePhase::Render, FramePhase::Time, FramePhase::Tweens, FramePhase::Input, FramePhase::EndOfFrame})
        world.runtime().AddHook(p, [&seen, p] { seen.push_back(p); });
    world.Step();
    EXPECT_EQ(seen, (std::vector<FramePhase>{FramePhase::Time, FramePhase::Input, FramePhase::Tweens,
                                             FramePhase::EndOfFrame, FramePhase::Render}));
}

TEST(Runtime, HookAddedOutsideTheHookPassJoinsThisFrameOneAddedByAHookWaits) {
    TestWorld world;
    std::vector<std::string> seen;
    class Adder : public MonoBehaviour {
    public:
        std::vector<std::string>* seen = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            Runtime::Current().AddHook(FramePhase::Tweens, [s = seen] { s->push_back("from-update"); });
        }
    };
    auto* adder = GameObject::Create("a")->AddComponent<Adder>();
    adder->seen = &seen;
    world.runtime().AddHook(FramePhase::Timers, [&] {
        if (seen.empty()) world.runtime().AddHook(FramePhase::Tweens, [&seen] { seen.push_back("from-hook"); });
    });
    world.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"from-update"}));
    world.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"from-update", "from-update", "from-hook"}));
}

TEST(Runtime, TimeScaleChangeTakesEffectNextFrameAndDeltaIsCapped) {
    TestWorld world(0.1);
    world.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    world.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    world.Step(2.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST(Runtime, MainThreadQueueRunsPostedWorkAtTheStartOfTheNextFrame) {
    TestWorld world;
    std::vector<int> order;
    MainThreadQueue::Of(world.runtime()).Post([&] {
        order.push_back(1);
        MainThreadQueue::Of(world.runtime()).Post([&] { order.push_back(3); });
    });
    world.runtime().AddHook(FramePhase::Update, [&] { order.push_back(2); });
    world.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    world.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 2}));
}

}  // namespace

namespace {

// A value the game reads as a static belongs to the current world: a new world starts from
// the initial value, and a world keeps its own value while another is current.
engine::WorldStatic<std::vector<int>> g_items;
engine::WorldStatic<int> g_capping{30};

TEST(WorldStatic, EachWorldStartsFromTheInitialValue) {
    {
        engine::testing::TestWorld first;
        g_items.push_back(4);
        g_capping = 12;
        EXPECT_EQ(g_items.size(), 1u);
        {
            engine::testing::TestWorld second;
            EXPECT_TRUE(g_items.empty()) << "a new world starts clean";
            EXPECT_EQ(static_cast<int>(g_capping), 30);
            g_items.push_back(7);
        }
        ASSERT_EQ(g_items.size(), 1u) << "the first world's value is its own";
        EXPECT_EQ(g_items[0], 4);
        EXPECT_EQ(static_cast<int>(g_capping), 12);
    }
    engine::testing::TestWorld third;
    EXPECT_TRUE(g_items.empty());
    EXPECT_EQ(static_cast<int>(g_capping), 30);
}

}  // namespace
