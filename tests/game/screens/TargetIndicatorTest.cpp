/*
 * Checks where the marker for an off-screen target is placed and which way its arrow turns, then
 * how a target gets its indicator in the first place. The edge cases feed screen points straight
 * into the placement method. The case behind the camera goes the whole way, from a world position
 * through the camera's projection to the indicator's position and arrow. The TargetObject tests
 * cover the step before that, in which a target looks up a UIController as it is added.
 */
#include "game/screens/TargetIndicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/screens/TargetObject.h"
#include "game/screens/UIController.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// An indicator on a 1080 x 1920 overlay canvas, fed screen points through its edge algorithm.
class TargetIndicatorTest : public ::testing::Test {
protected:
    TargetIndicatorTest() {
        GameObject* canvasObject = GameObject::CreateUI("Canvas");
        canvasObject->AddComponent<Canvas>();
        GameObject* go = GameObject::CreateUI("Indicator", canvasObject->transform());
        indicator = go->AddComponent<TargetIndicator>();
        indicator->TargetIndicatorImage = GameObject::CreateUI("Marker", go->transform())->AddComponent<Image>();
        indicator->OffScreenTargetIndicator = GameObject::CreateUI("Arrow", go->transform())->AddComponent<Image>();
        // The edge cases pass in their own screen points, so neither a target nor a camera is
        // needed; the canvas rectangle gives the bounds.
        indicator->InitialiseTargetIndicator(nullptr, nullptr, canvasObject->GetComponent<RectTransform>());
        world.Step();
    }
    TestWorld world;
    TargetIndicator* indicator = nullptr;
};

struct EdgeCase {
    const char* name;
    // A z of 1 puts the point in front of the camera. The z of the expected edge is not compared.
    Vector3 screen;
    Vector3 edge;
};

class TargetIndicatorEdge : public TargetIndicatorTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(TargetIndicatorEdge, TheLineFromTheCentreMeetsTheInsetEdge) {
    Vector3 at = indicator->OutOfRangeindicatorPositionB(GetParam().screen);
    EXPECT_NEAR(at.x, GetParam().edge.x, 0.05);
    EXPECT_NEAR(at.y, GetParam().edge.y, 0.05);
}

// The centre is (540, 960) and the edge is inset by 20, so the line may run 520 sideways and 940
// up or down. An offset of (2000, 2000) reaches 520 sideways first, giving (1060, 1480). An offset
// of (1000, 2000) reaches 940 upwards first, with 470 sideways, giving (1010, 1900).
INSTANTIATE_TEST_SUITE_P(
    Edges, TargetIndicatorEdge,
    ::testing::Values(EdgeCase{"Right", {2000, 960, 1}, {1060, 960, 0}},
                      EdgeCase{"Left", {-500, 960, 1}, {20, 960, 0}},
                      EdgeCase{"Top", {540, 2500, 1}, {540, 1900, 0}},
                      EdgeCase{"Bottom", {540, -300, 1}, {540, 20, 0}},
                      EdgeCase{"RightOfTheCornerDiagonal", {2540, 2960, 1}, {1060, 1480, 0}},
                      EdgeCase{"AboveTheCornerDiagonal", {1540, 2960, 1}, {1010, 1900, 0}}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST_F(TargetIndicatorTest, ATargetBehindTheCameraPointsToItsOwnSide) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographic = false;
    GameObject* target = GameObject::Create("Target");
    // Behind the camera and to its right: a perspective projection flips it to the left.
    target->transform()->SetPosition({5, 0, -10});
    Vector3 projected = camera->WorldToScreenPoint(target->transform()->position());
    // These two confirm the setup: without a negative depth and a mirrored x, the rest would pass
    // without testing the correction.
    ASSERT_LT(projected.z, 0);
    ASSERT_LT(projected.x, 540) << "the projection is mirrored";
    // Initialised again with a real target and camera, keeping the canvas the fixture gave it.
    indicator->InitialiseTargetIndicator(target, camera, indicator->canvasRect.Get());
    indicator->UpdateTargetIndicator();
    Vector3 at = indicator->transform()->position();
    EXPECT_NEAR(at.x, 1060, 0.05) << "on the right edge, the target's side";
    EXPECT_NEAR(at.y, 960, 1);
    EXPECT_TRUE(indicator->OffScreenTargetIndicator->gameObject()->activeSelf());
    float z = indicator->OffScreenTargetIndicator->transform()->eulerAngles().z;
    // The arrow points up when unrotated, so pointing right is a turn of -90 degrees. The
    // remainder treats 270 and -90 alike, since both land on a multiple of 360 once 90 is added.
    EXPECT_NEAR(std::remainder(z + 90, 360.0f), 0, 0.5) << "the arrow points right";
}

TEST(TargetObjectTest, WithoutAControllerItIsReportedAndGetsNoIndicator) {
    TestWorld world;
    // The lookup happens while the component is being added, so the error is in the log without
    // stepping a frame.
    GameObject::Create("Target")->AddComponent<TargetObject>();
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "No UIController component found"));
}

TEST(TargetObjectTest, AControllerNamedWorldIsFoundOutsideTheTargetsParents) {
    TestWorld world;
    GameObject* world_ = GameObject::Create("World");
    auto* controller = world_->AddComponent<UIController>();
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    controller->canvas = canvas->GetComponent<RectTransform>();
    GameObject* tmpl = GameObject::CreateUI("IndicatorTemplate");
    tmpl->AddComponent<TargetIndicator>();
    tmpl->SetActive(false);
    controller->TargetIndicatorTemplate = tmpl;
    // The target is added last because it asks for its indicator at once, and by then the
    // controller needs its canvas and template.
    GameObject::Create("Target")->AddComponent<TargetObject>();
    ASSERT_EQ(controller->targetIndicators.size(), 1u);
    EXPECT_EQ(controller->targetIndicators[0]->transform()->parent(), canvas->transform());
    EXPECT_EQ(canvas->transform()->GetChild(0), controller->targetIndicators[0]->transform());
}

}  // namespace
