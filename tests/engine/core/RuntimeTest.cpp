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

namespace {

// Without a world, the static APIs fail loudly instead of building state in a stand-in world
// that the next world would inherit.
TEST(RuntimeCurrent, NoLiveWorldIsAnErrorAndLeavesNothingBehind) {
    ASSERT_EQ(Runtime::TryCurrent(), nullptr) << "no test leaves a world behind";
    EXPECT_THROW((void)Runtime::Current(), std::logic_error);
    EXPECT_THROW(g_capping = 99, std::logic_error);
    try {
        (void)Runtime::Current();
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("No world is current"), std::string::npos) << e.what();
    }
    TestWorld world;
    EXPECT_EQ(&Runtime::Current(), &world.runtime());
    EXPECT_EQ(static_cast<int>(g_capping), 30);
}

struct EndOrderCase {
    const char* name;
    std::vector<int> ends;  // which of the three worlds (made 0, 1, 2) ends next
    friend void PrintTo(const EndOrderCase& c, std::ostream* os) { *os << c.name; }
};

class RuntimeEndOrder : public ::testing::TestWithParam<EndOrderCase> {};

// When the current world ends, the newest world still alive is current, whatever the order
// the worlds end in; a world that is not current ends without changing the current one.
TEST_P(RuntimeEndOrder, TheNewestLiveWorldIsCurrent) {
    std::vector<std::unique_ptr<Runtime>> worlds;
    for (int i = 0; i < 3; ++i) worlds.push_back(std::make_unique<Runtime>());
    EXPECT_EQ(Runtime::TryCurrent(), worlds[2].get());
    for (int end : GetParam().ends) {
        worlds[static_cast<size_t>(end)].reset();
        Runtime* newest = nullptr;
        for (auto& w : worlds)
            if (w) newest = w.get();
        EXPECT_EQ(Runtime::TryCurrent(), newest) << "after world " << end << " ended";
    }
    EXPECT_EQ(Runtime::TryCurrent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, RuntimeEndOrder,
                         ::testing::Values(EndOrderCase{"NewestFirst", {2, 1, 0}}, EndOrderCase{"OldestFirst", {0, 1, 2}},
                                           EndOrderCase{"MiddleFirst", {1, 2, 0}}, EndOrderCase{"OldestLast", {1, 0, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two worlds side by side: each is current inside its own frame, and a world-owned value
// written in one frame is not seen by the other world.
TEST(RuntimeCurrent, WorldsSideBySideEachSeeTheirOwnValues) {
    TestWorld older;
    TestWorld newer;
    std::vector<std::string> seen;
    auto watch = [&seen](Runtime& world, const char* name, int value) {
        world.AddHook(FramePhase::Update, [&seen, &world, name, value] {
            if (&Runtime::Current() != &world) seen.push_back(std::string(name) + " not current");
            seen.push_back(std::string(name) + " reads " + std::to_string(static_cast<int>(g_capping)));
            g_capping = value;
            g_items.push_back(value);
        });
    };
    watch(older.runtime(), "older", 1);
    watch(newer.runtime(), "newer", 2);
    older.Step();
    EXPECT_EQ(Runtime::TryCurrent(), &newer.runtime()) << "stepping the older world hands the newer one back";
    newer.Step();
    older.Step();
    newer.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"older reads 30", "newer reads 30", "older reads 1", "newer reads 2"}));
    EXPECT_EQ(g_items.size(), 2u) << "the newer world's own list";
}

// A module that is first asked for while another module is being destroyed (a destructor that
// reads a preference, say) is still destroyed with its world.
struct MadeLate final : RuntimeModule {
    explicit MadeLate(Runtime&) {}
    ~MadeLate() override { ++destroyed; }
    static inline int destroyed = 0;
};
struct AsksOnTheWayOut final : RuntimeModule {
    explicit AsksOnTheWayOut(Runtime& world) : world(world) {}
    ~AsksOnTheWayOut() override { (void)world.Module<MadeLate>(); }
    Runtime& world;
};

TEST(RuntimeModules, AModuleMadeDuringTeardownIsDestroyedToo) {
    MadeLate::destroyed = 0;
    {
        Runtime world;
        (void)world.Module<AsksOnTheWayOut>();
    }
    EXPECT_EQ(MadeLate::destroyed, 1);
}

}  // namespace
