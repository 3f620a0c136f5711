/*
 * Checks the lifetime of a plain singleton that belongs to the current test world: one instance
 * through scene changes, a new one for the next world.
 */
#include "game/framework/TesselBase/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"

namespace {

struct Ledger : TesselBase::DesignPattern::Singleton<Ledger> {
    int entries = 0;
};

// One instance a world: it survives scene changes; a new world starts with a fresh one.
TEST(TesselSingleton, OneInstanceAcrossCallsAndSceneChangesAFreshOneInANewWorld) {
    Ledger* first = nullptr;
    {
        engine::testing::TestWorld world;
        engine::SceneManager::RegisterBuilder("A", [](engine::Scene) { return true; });
        engine::SceneManager::RegisterBuilder("B", [](engine::Scene) { return true; });
        engine::SceneManager::LoadFirstScene();
        first = &Ledger::Instance();
        // A value other than the default, so that state carried over would show as 3 instead of 0
        // in the next world.
        first->entries = 3;
        engine::SceneManager::LoadScene("B");
        world.Step();
        EXPECT_EQ(&Ledger::Instance(), first);
    }
    engine::testing::TestWorld next;
    // State is compared rather than addresses, since a new instance may reuse the old one's
    // memory.
    EXPECT_EQ(Ledger::Instance().entries, 0) << "the last world's state does not leak into this one";
    EXPECT_EQ(&Ledger::Instance(), &Ledger::Instance());
}

}  // namespace
