#include "engine/media/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem* MakeBurst(const char* name, engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        // The object stays inactive until its component is configured, so activation already finds
        // playOnAwake off and the burst in place.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.loop = false;
        ps->main.duration = 1;
        ps->main.startLifetime = 0.5f;
        // With no continuous emission the burst is the only source of particles, which keeps the
        // expected counts exact.
        ps->emission.rateOverTime = 0;
        ps->emission.SetBurst(0, {0, 50});
        go->SetActive(true);
        return ps;
    }
    engine::testing::TestWorld world{0.1};
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountAndANonLoopingSystemEnds) {
    ParticleSystem* coins = MakeBurst("Coins");
    // Index 0 is written again, so this replaces the burst of 50 set by MakeBurst instead of
    // adding a second one.
    coins->emission.SetBurst(0, {0, 12});
    EXPECT_EQ(coins->emission.burstCount(), 1);
    world.Step();
    EXPECT_FALSE(coins->isPlaying());
    coins->Play();
    world.Step();
    EXPECT_TRUE(coins->isPlaying());
    EXPECT_EQ(coins->particleCount(), 12);

    // The game moves particles itself and writes them back.
    std::vector<ParticleSystem::Particle> buffer;
    ASSERT_EQ(coins->GetParticles(buffer), 12);
    buffer[0].position = {5, 6, 0};
    coins->SetParticles(buffer, 12);
    coins->GetParticles(buffer);
    EXPECT_FLOAT_EQ(buffer[0].position.x, 5);

    world.StepFrames(5);  // particles die at 0.5 s; the system still runs its 1 s
    EXPECT_EQ(coins->particleCount(), 0);
    EXPECT_TRUE(coins->isPlaying());
    // With the first frame after Play and the five above, this makes 11 frames or 1.1 s, just past
    // the 1 s duration.
    world.StepFrames(5);
    EXPECT_FALSE(coins->isPlaying());
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildren) {
    ParticleSystem* confetti = MakeBurst("Confetti");
    ParticleSystem* sparks = MakeBurst("Sparks", confetti->transform());
    confetti->Play();
    EXPECT_TRUE(sparks->isPlaying());
    world.Step();
    EXPECT_EQ(sparks->particleCount(), 50);
    confetti->Stop();
    EXPECT_FALSE(confetti->isPlaying());
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_FALSE(sparks->isStopped()) << "live particles outlast a stop";
    world.StepFrames(5);
    EXPECT_TRUE(sparks->isStopped());

    // The sparks are started alone, and starting a child does not start its parent.
    sparks->Play(false);
    EXPECT_FALSE(confetti->isPlaying());
}

struct StopActionCase {
    const char* name;
    engine::ParticleSystemStopAction action;
    bool loop;
    bool stopByHand;
    bool present;  // the object is still there afterwards
    bool active;
};

class ParticleSystemStopActionTest : public ParticleSystemTest,
                                     public ::testing::WithParamInterface<StopActionCase> {};

// The action runs once the system has stopped and its last particle has died, never before.
TEST_P(ParticleSystemStopActionTest, RunsWhenTheLastParticleHasDied) {
    const StopActionCase& c = GetParam();
    ParticleSystem* ps = MakeBurst("Burst");
    ps->main.loop = c.loop;
    ps->main.stopAction = c.action;
    engine::Ref<engine::GameObject> go(ps->gameObject());
    ps->Play();
    world.StepFrames(8);  // 0.8 s: particles died at 0.5 s, but the 1 s cycle still runs
    ASSERT_TRUE(go);
    EXPECT_TRUE(go->activeSelf());
    if (c.stopByHand) ps->Stop();
    world.StepFrames(10);
    EXPECT_EQ(static_cast<bool>(go), c.present);
    if (go) {
        EXPECT_EQ(go->activeSelf(), c.active);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParticleSystemStopActionTest,
    ::testing::Values(StopActionCase{"NoneKeepsTheObject", engine::ParticleSystemStopAction::None, false, false, true, true},
                      StopActionCase{"DisableDeactivates", engine::ParticleSystemStopAction::Disable, false, false, true, false},
                      StopActionCase{"DestroyRemovesTheObject", engine::ParticleSystemStopAction::Destroy, false, false, false, false},
                      StopActionCase{"LoopingSystemNeverEndsByItself", engine::ParticleSystemStopAction::Destroy, true, false, true, true},
                      StopActionCase{"LoopingSystemStoppedByHandGoes", engine::ParticleSystemStopAction::Destroy, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a burst's particles start and which way they fly, per shape: unshaped they all leave one
// point straight up (a single dot on screen); a cone fans them out within its angle from a base,
// a circle scatters them inside its radius, each flying outward.
struct ShapeCase {
    const char* name;
    bool enabled;
    engine::ParticleSystemShapeType type;
    float maxTurnDegrees;  // from straight up, at most
    float minTurnSpreadDegrees;  // between the most left- and right-turned, at least
    float maxOffset;       // from the emitter, at most
    float minOffsetSpread;  // between the farthest apart, at least
};

class ParticleSystemShapeTest : public ParticleSystemTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ParticleSystemShapeTest, SpreadsABurstAsItsShapeSays) {
    const ShapeCase& c = GetParam();
    ParticleSystem* ps = MakeBurst("Burst");
    ps->main.startSpeed = 100;
    ps->shape.enabled = c.enabled;
    ps->shape.shapeType = c.type;
    ps->shape.angle = 30;
    ps->shape.radius = 40;
    ps->Play();
    world.Step(0.0001);
    std::vector<ParticleSystem::Particle> buffer;
    ASSERT_EQ(ps->GetParticles(buffer), 50);
    float minTurn = 1e9f, maxTurn = -1e9f, maxOffset = 0, minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& p : buffer) {
        EXPECT_NEAR(p.velocity.magnitude(), 100, 1e-2f);
        const float turn = std::atan2(-p.velocity.x, p.velocity.y) * engine::Mathf::Rad2Deg;
        minTurn = std::min(minTurn, turn), maxTurn = std::max(maxTurn, turn);
        maxOffset = std::max(maxOffset, engine::Vector2(p.position).magnitude());
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
    }
    EXPECT_LE(std::max(-minTurn, maxTurn), c.maxTurnDegrees + 1e-3f);
    EXPECT_GE(maxTurn - minTurn, c.minTurnSpreadDegrees);
    EXPECT_LE(maxOffset, c.maxOffset + 0.1f);
    EXPECT_GE(std::max(maxX - minX, maxY - minY), c.minOffsetSpread);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParticleSystemShapeTest,
    ::testing::Values(ShapeCase{"OffLeavesOnePointStraightUp", false, engine::ParticleSystemShapeType::Cone, 0, 0, 0, 0},
                      ShapeCase{"ConeFansWithinItsAngle", true, engine::ParticleSystemShapeType::Cone, 30, 40, 40, 40},
                      ShapeCase{"CircleGoesEveryWayFromInsideItsRadius", true, engine::ParticleSystemShapeType::Circle, 180, 300, 40, 40}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
