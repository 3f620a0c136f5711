// The game's state that reads like a static belongs to the world: a second world, after the
// first or beside it, starts from the initial values whatever the first one did.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/ApplicationStart.h"
#include "game/framework/ServiceFactory.h"
#include "game/gameplay/DataManager.h"
#include "game/services/AppTrackingTransparency.h"
#include "game/services/FirebaseRemoteConfigManager.h"

namespace {

// The tag tells the registered instance from a default one: the case stores 7, while a default
// would read 0.
struct Registered {
    int tag = 0;
};

// One piece of state with a way to change it and a way to read it. Neither function takes a world,
// so both act on the one that is current when they run. Reading yields text so that numbers, lists
// and objects fit one table.
struct WorldStateCase {
    const char* name;
    std::function<void()> change;       // what the first world does
    std::function<std::string()> read;  // what either world then sees
    std::string initial;
    std::string changed;
    friend void PrintTo(const WorldStateCase& c, std::ostream* os) { *os << c.name; }
};

// An empty list gives an empty text, which is the initial value of the play order; {3, 1, 2} gives
// "3,1,2".
std::string Joined(const std::vector<std::int32_t>& values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

// Shared by the whole process, unlike the state under test, so it keeps growing from case to case
// and only differences in it mean anything.
int g_internetHits = 0;

// In each row the initial and changed texts differ; with equal ones a leak between worlds would go
// unseen.
const WorldStateCase kCases[] = {
    {"RemoteCappingTime", [] { FirebaseRemoteConfigManager::interstitialCappingTime = 60; },
     [] { return std::to_string(static_cast<int>(FirebaseRemoteConfigManager::interstitialCappingTime)); }, "30", "60"},
    {"RemoteStartLevel", [] { FirebaseRemoteConfigManager::interstitialStartLevel = 4; },
     [] { return std::to_string(static_cast<int>(FirebaseRemoteConfigManager::interstitialStartLevel)); }, "0", "4"},
    {"RemotePlayOrder", [] { FirebaseRemoteConfigManager::levelConfig = {3, 1, 2}; },
     [] { return Joined(FirebaseRemoteConfigManager::levelConfig); }, "", "3,1,2"},
    {"ServiceFactoryEntry",
     [] { Quenby::ServiceFactory::Instance().RegisterSingleton(std::make_shared<Registered>(Registered{7})); },
     [] {
         auto found = Quenby::ServiceFactory::Instance().Resolve<Registered>(true);
         return found ? std::to_string(found->tag) : std::string("none");
     },
     "none", "7"},
    {"UnsavedProgress", [] { DataManager::SetLevelWinAmount(12); },
     [] { return std::to_string(DataManager::levelWinAmount()); }, "0", "12"},
    {"ProgressEventListeners", [] { (void)DataManager::OnChangeBrain.Add([] {}); },
     [] { return std::to_string(DataManager::OnChangeBrain->Count()); }, "0", "1"},
    {"SingletonQuitGuard",
     [] { engine::Object::DestroyImmediate(Quenby::ATT::AppTrackingTransparency::Instance()->gameObject()); },
     [] { return std::string(Quenby::ATT::AppTrackingTransparency::Instance() ? "made" : "guarded"); }, "made",
     "guarded"},
    {"InternetListeners",
     [] { (void)Quenby::ApplicationStart::InternetSubject()->Subscribe([](bool) { ++g_internetHits; }); },
     [] {
         // Sends one event and counts the hits it causes: 0 without a listener in this world, 1
         // with the one added by the change.
         int before = g_internetHits;
         Quenby::ApplicationStart::InternetSubject()->OnNext(true);
         return std::to_string(g_internetHits - before);
     },
     "0", "1"},
};

class WorldOwnedState : public ::testing::TestWithParam<WorldStateCase> {
protected:
    // Runs `work` inside one frame of `world`, where that world is current.
    static void InFrame(engine::Runtime& world, const std::function<void()>& work) {
        int hook = world.AddHook(engine::FramePhase::Update, work);
        world.Step(1.0 / 60.0);
        // Without this the work would run again at the world's next step, and the later read in
        // the changed world would first repeat the change.
        world.RemoveHook(hook);
    }
    // The log and one data folder shared by the worlds of a case, as by two launches.
    engine::testing::TestWorld host;
};

TEST_P(WorldOwnedState, TheNextWorldStartsFromTheInitialValue) {
    const WorldStateCase& c = GetParam();
    {
        // The inner scope destroys this world before the second is made. Both asserts matter:
        // without a proven change the final check would pass for nothing.
        engine::Runtime first;
        ASSERT_EQ(c.read(), c.initial);
        c.change();
        ASSERT_EQ(c.read(), c.changed);
    }
    engine::Runtime second;
    EXPECT_EQ(c.read(), c.initial);
}

TEST_P(WorldOwnedState, AWorldBesideAnotherKeepsItsOwnValue) {
    const WorldStateCase& c = GetParam();
    engine::Runtime changed;
    // Both worlds exist before either is changed, so neither can start from the other's result.
    engine::Runtime untouched;
    std::string seen;
    InFrame(changed, [&] { c.change(); });
    InFrame(untouched, [&] { seen = c.read(); });
    EXPECT_EQ(seen, c.initial);
    // Back in the first world, the change must have outlasted the other world's frame.
    InFrame(changed, [&] { seen = c.read(); });
    EXPECT_EQ(seen, c.changed);
}

// The row names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, WorldOwnedState, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
