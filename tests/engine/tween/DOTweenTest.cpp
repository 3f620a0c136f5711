/*
 * Runs the DO functions against a world stepped in 0.05 s frames and checks what reaches a
 * transform or a captured variable. The fixture hangs a child under a parent at x = 100, so world
 * and local results differ by a known offset. Tests create tweens, advance the clock, then read
 * the values back or ask the returned handles whether they are still active.
 */
#include "engine/tween/DOTween.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

namespace {
using namespace engine;

class DOTweenTest : public ::testing::Test {
protected:
    // Must stay the first member: members are built in order, and the objects below are created
    // while this world exists.
    engine::testing::TestWorld world{0.05};
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    Transform* tr = child->transform();

    void SetUp() override { parent->transform()->SetLocalPosition({100, 0, 0}); }
};

TEST_F(DOTweenTest, MovesInWorldOrLocalSpace) {
    DOMove(tr, {110, 0, 0}, 1).SetEase(Ease::Linear);
    world.RunFor(0.5);
    EXPECT_NEAR(tr->position().x, 105.0f, 1e-3f);
    world.RunFor(0.5);
    // The world target 110 under a parent at 100 leaves a local x of 10.
    EXPECT_NEAR(tr->localPosition().x, 10.0f, 1e-3f);

    DOLocalMove(tr, {0, 20, 0}, 1).SetEase(Ease::Linear);
    world.RunFor(1.0);
    EXPECT_NEAR(tr->localPosition().y, 20.0f, 1e-3f);
    // The local target also takes x from 10 back to 0, which puts the child at the parent's world
    // x.
    EXPECT_NEAR(tr->position().x, 100.0f, 1e-3f);
}

TEST_F(DOTweenTest, RotationsTurnTheShortWay) {
    tr->SetLocalEulerAngles({0, 0, 350});
    DOLocalRotate(tr, {0, 0, 10}, 1).SetEase(Ease::Linear);
    world.RunFor(0.25);
    // From 350 to 10 is 20 degrees through zero, so a quarter of the way is 355; the long way
    // round would give 265.
    EXPECT_NEAR(tr->localEulerAngles().z, 355.0f, 1e-2f);
    world.RunFor(0.75);
    EXPECT_NEAR(tr->localEulerAngles().z, 10.0f, 1e-2f);
}

TEST_F(DOTweenTest, ScalesUniformlyFromWhatItFindsWhenItStarts) {
    tr->SetLocalScale(Vector3::zero());
    DOScale(tr, 1.0f, 0.5f).SetEase(Ease::OutBack);
    world.RunFor(0.25);
    const float mid = EaseValue(Ease::OutBack, 0.5f);
    EXPECT_NEAR(tr->localScale().x, mid, 1e-4f);
    EXPECT_NEAR(tr->localScale().z, mid, 1e-4f);
}

TEST_F(DOTweenTest, KillFindsTweensByOwnerOrByIdAndCanComplete) {
    float v = 0;
    int completes = 0;
    Tween scale = DOScale(tr, 2.0f, 1).OnComplete([&] { ++completes; });
    Tween move = DOLocalMove(tr, {5, 5, 5}, 1);
    Tween other = DOScale(parent->transform(), 2.0f, 1).SetId("other");
    // The target here is the game object and not its transform, so DOKill(tr) below passes it by.
    Tween value = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1).SetTarget(child).SetId("value");
    world.Step();

    EXPECT_EQ(DOKill(tr), 2);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(value.IsActive());

    EXPECT_EQ(DOTween::Kill("value"), 1);
    EXPECT_FALSE(value.IsActive());

    // Only the parent's scale tween is left, and completing it writes the end value 2 at once,
    // without another step.
    EXPECT_EQ(DOTween::KillAll(true), 1);
    EXPECT_FLOAT_EQ(parent->transform()->localScale().x, 2.0f);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(DOTweenTest, ToTweensColoursAndVectorsThroughGetterAndSetter) {
    Color c = Color::clear();
    Vector2 p{0, 0};
    DOTween::To([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0, 1}, 1).SetEase(Ease::Linear);
    DOTween::To([&] { return p; }, [&](Vector2 x) { p = x; }, Vector2{4, -4}, 1).SetEase(Ease::Linear);
    world.RunFor(0.5);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.25f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.y, -2.0f, 1e-4f);
}

TEST_F(DOTweenTest, ATransformTweenWithoutATransformIsAnError) {
    Tween t = DOScale(nullptr, 2.0f, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "without a transform"));
    world.Step();
}

}  // namespace
