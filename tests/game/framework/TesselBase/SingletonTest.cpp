#include "game/framework/TesselBase/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"

namespace {

struct Ledger : TesselBase::DesignPattern::Singleton<Ledger> {
    int entries = 0;
};

TEST(TesselSingleton, OneInstanceAcrossCallsSceneChangesAndWorlds) {
    Ledger* first = nullptr;
    {
        engine::testing::TestWorld world;
        engine::SceneManager::RegisterBuilder("A", [](engine::Scene) { return true; });
        engine::SceneManager::RegisterBuilder("B", [](engine::Scene) { return true; });
        engine::SceneManager::LoadFirstScene();
        first = &Ledger::Instance();
        first->entries = 3;
        engine::SceneManager::LoadScene("B");
        world.Step();
        EXPECT_EQ(&Ledger::Instance(), first);
    }
    engine::testing::TestWorld next;
    EXPECT_EQ(&Ledger::Instance(), first);
    EXPECT_EQ(Ledger::Instance().entries, 3);
}

}  // namespace
