// The shipped indicator scene: four targets of a level around a 1080 x 1920 overlay canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "game/screens/UIController.h"
#include "tests/support/ShippedScene.h"

using namespace engine;
using engine::testing::TestWorld;
using lumora_test::ShippedScene;

namespace {

// Loads the "Indicators" scene and checks where the UI controller puts the indicator of each
// target. SetUp runs one step after loading and then finds the controller, whose targetIndicators
// list the tests search by target name. The placement cases switch the indicators on, step once
// and compare position and arrow; a separate test destroys one target and moves another to see
// that the list shrinks and placing goes on.
class IndicatorsScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.Load("Indicators"));
        world.Step();
        // The argument true includes inactive objects in the search.
        controller = Object::FindObjectOfType<UIController>(true);
        ASSERT_NE(controller, nullptr);
    }
    TargetIndicator* For(const std::string& target) const {
        // Both the handle and its target may be empty once a target is destroyed, so they are
        // tested before the name is read.
        for (auto& indicator : controller->targetIndicators)
            if (indicator && indicator->Target() && indicator->Target()->GetName() == target) return indicator.Get();
        return nullptr;
    }
    TestWorld world{1.0 / 60};
    ShippedScene scene{world};
    UIController* controller = nullptr;
};

struct PlaceCase {
    const char* target;
    float x, y;
    bool arrow;
    // Read only when arrow is true; the 0 of an on-screen case is not checked.
    float arrowDegrees;
};

// Adds parameters to the plain fixture through the interface, so that the TEST_F below can go on
// using IndicatorsScene without them.
class IndicatorsPlacement : public IndicatorsScene, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(IndicatorsPlacement, EachTargetsIndicatorSitsWhereItsTargetIs) {
    const PlaceCase& c = GetParam();
    TargetIndicator* indicator = For(c.target);
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->gameObject()->activeSelf()) << "targets built with the scene start hidden";
    controller->EnabledAllTarget();
    world.Step();
    Vector3 at = indicator->transform()->position();
    EXPECT_NEAR(at.x, c.x, 0.05);
    EXPECT_NEAR(at.y, c.y, 0.05);
    EXPECT_EQ(indicator->OffScreenTargetIndicator->gameObject()->activeSelf(), c.arrow);
    // The two images exclude each other: the arrow object is active exactly when the normal image
    // is disabled.
    EXPECT_EQ(indicator->TargetIndicatorImage->enabled(), !c.arrow);
    if (c.arrow) {
        float z = indicator->OffScreenTargetIndicator->transform()->eulerAngles().z;
        // Folds the difference into -180 to 180, since the engine may report the same direction a
        // full turn apart: 270 - (-90) = 360 becomes 0.
        float diff = std::remainder(z - c.arrowDegrees, 360.0f);
        EXPECT_NEAR(diff, 0, 0.05) << "arrow at " << z;
    }
}

// On the 1080 x 1920 canvas the clamped places lie 20 inside the edge: 1080 - 20 = 1060 and 1920 -
// 20 = 1900. For the low target a quarter of 1900 is 475, and below that it is lifted to 0.3 *
// 1900 = 570.
INSTANTIATE_TEST_SUITE_P(Targets, IndicatorsPlacement,
                         ::testing::Values(PlaceCase{"TargetOnScreen", 540, 1000, false, 0},
                                           PlaceCase{"TargetRight", 1060, 960, true, -90},
                                           PlaceCase{"TargetAbove", 540, 1900, true, 0},
                                           // below a quarter of the top line counts as off screen;
                                           // the clamp then lifts it to 0.3 of that line
                                           PlaceCase{"TargetLow", 540, 570, true, 180}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.target); });

TEST_F(IndicatorsScene, ADestroyedTargetLosesItsIndicatorAndTheNextIsStillPlaced) {
    TargetIndicator* right = For("TargetRight");
    TargetIndicator* above = For("TargetAbove");
    ASSERT_TRUE(right && above);
    // Taken before the target is destroyed: the handle turns empty with the indicator, where the
    // raw pointer would dangle.
    Ref<TargetIndicator> gone(right);
    Object::Destroy(ShippedScene::Find("TargetRight"));
    world.Step();
    // Moved after the removal, so the new position is reached only if the controller still handles
    // the entries that remain.
    ShippedScene::Find("TargetAbove")->transform()->SetPosition({700, 1200, 0});
    world.Step();
    world.Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(controller->targetIndicators.size(), 3u);
    EXPECT_NEAR(above->transform()->position().x, 700, 0.05);
    EXPECT_NEAR(above->transform()->position().y, 1200, 0.05);
}

}  // namespace
