/*
 * Exercises four small components: a health bar with a direct and a smoothed fill, an on/off
 * slider, a mover and a camera rig. Each test builds the objects it needs in code, calls the
 * component and then lets world time run where the effect is animated. Values that change at once
 * are checked before time advances, and tweened ones after it. The health bar fixture begins at a
 * maximum of 10, with its death and fullness events wired to counters.
 */
#include "game/gameplay/HealthBar.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "game/gameplay/CameraMover.h"
#include "game/gameplay/MoveController.h"
#include "game/gameplay/SliceOnOff.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;

namespace {

class HealthBarTest : public ::testing::Test {
protected:
    HealthBarTest() {
        GameObject* go = GameObject::Create("HealthBar");
        bar = go->AddComponent<HealthBar>();
        bar->healthBar = GameObject::Create("Smooth", go->transform())->AddComponent<Image>();
        bar->realHP = GameObject::Create("Real", go->transform())->AddComponent<Image>();
        bar->dieEvent = [this] { ++died; };
        bar->fullEvent = [this] { ++full; };
        bar->SetMaxHP(10);
        // Gives the fills time to settle after the maximum is set, so tests do not start in the
        // middle of an animation.
        world.RunFor(0.5);
    }
    TestWorld world{1.0 / 60};
    HealthBar* bar = nullptr;
    int died = 0;
    int full = 0;
};

struct ChangeCase {
    const char* name;
    float before;
    // Subtracted from the health: positive values hurt and negative ones heal.
    float change;
    float after;
    int died;
    int full;
};

class HealthBarChange : public HealthBarTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(HealthBarChange, ChangesRaiseDeathAndFullness) {
    const ChangeCase& c = GetParam();
    bar->SetCurrentHP(c.before);
    world.RunFor(0.5);
    // Setting the starting health may raise events of its own, so the counters are cleared to
    // leave only those caused by ChangeHP.
    died = full = 0;
    bar->ChangeHP(c.change);
    EXPECT_FLOAT_EQ(bar->HP(), c.after);
    EXPECT_EQ(died, c.died);
    EXPECT_EQ(full, c.full);
    if (c.full) {
        // Reaching the maximum sets both fills to zero immediately, before any world time passes.
        EXPECT_FLOAT_EQ(bar->realHP->fillAmount(), 0.0f);
        EXPECT_FLOAT_EQ(bar->healthBar->fillAmount(), 0.0f);
    }
    // The health must stay where the change put it while the bars animate.
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(bar->HP(), c.after);
}

// 5 - 4.5 leaves 0.5, which is below one and so becomes 0 and counts as death. 5 + 7 gives 12,
// which is capped at 10 and counts as full. 5 - 2 leaves 3 and raises neither event.
INSTANTIATE_TEST_SUITE_P(Changes, HealthBarChange,
                         ::testing::Values(ChangeCase{"DropBelowOneDies", 5, 4.5f, 0, 1, 0},
                                           ChangeCase{"HealToTheMaximumIsFull", 5, -7, 10, 0, 1},
                                           ChangeCase{"AHitThatLeavesHealth", 5, 2, 3, 0, 0}),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(HealthBarTest, TheSmoothBarAimsOneUnitBelowTheHealth) {
    bar->SetCurrentHP(6);
    world.RunFor(3);
    // With 6 of 10 the smoothed bar settles at (6 - 1) / 10 = 0.5 and the direct one at 6 / 10 =
    // 0.6. The three seconds let the slower bar arrive.
    EXPECT_NEAR(bar->healthBar->fillAmount(), 0.5f, 1e-3);
    EXPECT_NEAR(bar->realHP->fillAmount(), 0.6f, 1e-3);
}

TEST_F(HealthBarTest, PlusMaxGrowsBothOrOnlyTheMaximum) {
    bar->SetCurrentHP(4);
    // Called with just an amount, it raises both values: the maximum from 10 to 15 and the health
    // from 4 to 9.
    bar->PlusMax(5);
    EXPECT_FLOAT_EQ(bar->max(), 15);
    EXPECT_FLOAT_EQ(bar->HP(), 9);
}

TEST_F(HealthBarTest, ItStandsOnItsTargetFacingTheCameraWay) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->SetEulerAngles({0, 30, 0});
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({3, 4, 5});
    bar->SetTarget(target->transform());
    world.Step();
    Vector3 at = bar->transform()->position();
    EXPECT_NEAR(at.x, 3, 1e-4);
    EXPECT_NEAR(at.z, 5, 1e-4);
    // The bar takes over the camera's yaw of 30 degrees.
    EXPECT_NEAR(bar->transform()->eulerAngles().y, 30, 1e-3);
}

TEST(SliceOnOffTest, SetOnSlidesTheKnobAndRunsTheCallbackAtTheEnd) {
    TestWorld world{1.0 / 60};
    GameObject* go = GameObject::CreateUI("Slice");
    auto* slice = go->AddComponent<SliceOnOff>();
    slice->bgSlice = go->AddComponent<Image>();
    slice->circle = GameObject::CreateUI("Knob", go->transform())->AddComponent<Image>();
    GameObject* on = GameObject::CreateUI("On", go->transform());
    GameObject* off = GameObject::CreateUI("Off", go->transform());
    // The knob and both end points share one parent, so their local positions can be compared
    // directly.
    on->transform()->SetLocalPosition({50, 0, 0});
    off->transform()->SetLocalPosition({-50, 0, 0});
    slice->pointOn = on->transform();
    slice->pointOff = off->transform();
    int offs = 0;
    slice->onClickOff = [&offs] { ++offs; };
    slice->SetOn(false);
    EXPECT_EQ(slice->bgSlice->color, Color::black()) << "the track turns at once";
    // The callback waits for the slide to end; calling SetOn alone has not run it yet.
    EXPECT_EQ(offs, 0);
    world.RunFor(0.2);
    EXPECT_EQ(offs, 1);
    EXPECT_NEAR(slice->circle->transform()->localPosition().x, -50, 1e-3);
    slice->SetOn(true);
    world.RunFor(0.2);
    EXPECT_EQ(slice->bgSlice->color, Color::white());
    EXPECT_NEAR(slice->circle->transform()->localPosition().x, 50, 1e-3);
    EXPECT_EQ(offs, 1) << "no on callback is set, and none is needed";
}

TEST(MoveControllerTest, MovesATenthOfTheSpeedStep) {
    TestWorld world{0.25};
    auto* mover = GameObject::Create("Mover")->AddComponent<MoveController>();
    mover->speed = 4;
    // The world's step of 0.25 s is one factor of the distance moved, so a frame has to pass
    // before Move is called.
    world.Step();
    mover->Move(1, 0, -1);
    EXPECT_NEAR(mover->transform()->position().x, 0.1f, 1e-5);  // 1 x 4 x 0.25 x 0.1
    EXPECT_NEAR(mover->transform()->position().z, -0.1f, 1e-5);
}

TEST(CameraMoverTest, SidewaysMouseTurnsTheRigAboutItsOwnPosition) {
    TestWorld world;
    TestInput input(world);
    GameObject* go = GameObject::Create("Rig");
    // Placed away from the origin so that orbiting would show: a 20 degree turn about the origin
    // would shift x by about 3.4 and z to about -9.4.
    go->transform()->SetPosition({0, 0, -10});
    auto* mover = go->AddComponent<CameraMover>();
    // With nothing assigned, the rig itself is what the mover turns.
    EXPECT_EQ(mover->player.Get(), go);
    // Two sideways moves of 100 px (10 axis units each) along the bottom edge: no vertical part.
    input.MouseMove({100, 0});
    world.Step();
    input.MouseMove({200, 0});
    world.Step();
    EXPECT_NEAR(go->transform()->position().x, 0, 1e-3) << "it turns in place";
    EXPECT_NEAR(go->transform()->position().z, -10, 1e-3);
    float yaw = go->transform()->eulerAngles().y;
    // Euler angles are reported from 0 to 360, so a turn of -20 reads as 340 and 340 - 360
    // restores it. The size is 10 + 10 axis units at one degree each; either direction is
    // accepted.
    if (yaw > 180) yaw -= 360;
    EXPECT_NEAR(std::abs(yaw), 20, 1e-2);
}

}  // namespace
