/*
 * Checks where the marker for a target lands on the canvas and which of its two images shows, then
 * how a target gets its indicator from a controller. A visible target keeps the marker at its own
 * screen point; otherwise the arrow sits where the line from the canvas centre meets an edge inset
 * by 20 pixels. The first tests feed that edge calculation directly or with one mirrored
 * projection, and the placement cases run the whole update with several cameras, distances and
 * canvas widths.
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
        // Target and camera may be null here because the edge tests hand in a screen point
        // themselves; only the canvas rectangle is needed. The test with a real target initialises
        // the indicator again.
        indicator->InitialiseTargetIndicator(nullptr, nullptr, canvasObject->GetComponent<RectTransform>());
        world.Step();
    }
    TestWorld world;
    TargetIndicator* indicator = nullptr;
};

struct EdgeCase {
    const char* name;
    Vector3 screen;
    Vector3 edge;
};

class TargetIndicatorEdge : public TargetIndicatorTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(TargetIndicatorEdge, TheLineFromTheCentreMeetsTheInsetEdge) {
    // Only x and y are compared below; the z of the result is left unchecked.
    Vector3 at = indicator->OutOfRangeindicatorPositionB(GetParam().screen);
    EXPECT_NEAR(at.x, GetParam().edge.x, 0.05);
    EXPECT_NEAR(at.y, GetParam().edge.y, 0.05);
}

// The centre is (540, 960), and the inset leaves 520 across and 940 up. An offset of (2000, 2000)
// hits the side first: scaled by 520/2000 it gives (1060, 1480). An offset of (1000, 2000) hits
// the top first: scaled by 940/2000 it gives (1010, 1900).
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
    // Both assertions confirm the situation under test: a negative depth and an x left of the
    // centre although the target is to the right. Without them the test could pass with no
    // mirroring to undo.
    ASSERT_LT(projected.z, 0);
    ASSERT_LT(projected.x, 540) << "the projection is mirrored";
    indicator->InitialiseTargetIndicator(target, camera, indicator->canvasRect.Get());
    indicator->UpdateTargetIndicator();
    Vector3 at = indicator->transform()->position();
    EXPECT_NEAR(at.x, 1060, 0.05) << "on the right edge, the target's side";
    EXPECT_NEAR(at.y, 960, 1);
    EXPECT_TRUE(indicator->OffScreenTargetIndicator->gameObject()->activeSelf());
    float z = indicator->OffScreenTargetIndicator->transform()->eulerAngles().z;
    // Angles that differ by a full turn are the same direction, and remainder removes the turn:
    // 270 and -90 both give 0 here.
    EXPECT_NEAR(std::remainder(z + 90, 360.0f), 0, 0.5) << "the arrow points right";
}

// Lies outside a full turn, so it cannot be mistaken for one of the expected arrow angles.
constexpr float kNoArrow = 1000;

struct PlacementCase {
    const char* name;
    bool orthographic;
    float canvasWidth;
    Vector3 target;  // world point; the orthographic camera sees world x, y as screen pixels
    Vector2 placed;
    float arrow;  // degrees, or kNoArrow while the marker shows
};

class IndicatorPlacement : public ::testing::TestWithParam<PlacementCase> {};

// The indicator of one target, placed by a frame of its own, for each kind of camera, far-off
// points and canvases narrower than twice the inset.
TEST_P(IndicatorPlacement, TheIndicatorSitsOnTheTargetsSideOfTheCanvas) {
    const PlacementCase& c = GetParam();
    TestWorld world;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographic = c.orthographic;
    // Puts the camera's axis through the canvas centre. With the camera at z -100, targets at z 0
    // are in front of it and those at z -300 are behind.
    cam->transform()->SetPosition({540, 960, -100});
    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* area = GameObject::CreateUI("Area", canvasObject->transform());
    auto* rect = area->GetComponent<RectTransform>();
    // Anchors and pivot all sit in the lower left corner, so the size delta is the actual size and
    // the area starts at the origin. A width of 30 thus spans x from 0 to 30 with its centre at
    // 15.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({c.canvasWidth, 1920});
    GameObject* go = GameObject::CreateUI("Indicator", area->transform());
    auto* indicator = go->AddComponent<TargetIndicator>();
    indicator->TargetIndicatorImage = GameObject::CreateUI("Marker", go->transform())->AddComponent<Image>();
    indicator->OffScreenTargetIndicator = GameObject::CreateUI("Arrow", go->transform())->AddComponent<Image>();
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition(c.target);
    indicator->InitialiseTargetIndicator(target, camera, rect);
    world.Step();
    indicator->UpdateTargetIndicator();

    Vector3 at = indicator->transform()->position();
    // Coordinates of 3e38 are close to the largest float, so doubling one gives infinity, and
    // dividing infinities gives NaN. The position must stay finite even then.
    ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << at.x << ", " << at.y;
    EXPECT_NEAR(at.x, c.placed.x, 0.5);
    EXPECT_NEAR(at.y, c.placed.y, 0.5);
    const bool arrow = indicator->OffScreenTargetIndicator->gameObject()->activeSelf();
    EXPECT_EQ(arrow, c.arrow != kNoArrow);
    // Exactly one image shows at a time. The marker is switched through its component's enabled
    // flag, the arrow through its game object, so the two are read differently.
    EXPECT_EQ(indicator->TargetIndicatorImage->enabled(), c.arrow == kNoArrow);
    if (arrow && c.arrow != kNoArrow) {
        float z = indicator->OffScreenTargetIndicator->transform()->eulerAngles().z;
        // Zero degrees points up, -90 right and 90 left; whole turns are dropped before comparing.
        EXPECT_NEAR(std::remainder(z - c.arrow, 360.0f), 0, 0.5) << z;
    }
}

// On the canvas 30 wide, half the width is 15, less than the inset of 20, so there is no room for
// an inset edge. Both narrow cases therefore settle on the centre at x 15, and only the arrow's
// angle still tells right from left.
INSTANTIATE_TEST_SUITE_P(
    TargetIndicator, IndicatorPlacement,
    ::testing::Values(
        PlacementCase{"OnScreen", true, 1080, {540, 1000, 0}, {540, 1000}, kNoArrow},
        PlacementCase{"Right", true, 1080, {2000, 960, 0}, {1060, 960}, -90},
        PlacementCase{"OrthographicBehindTheCameraToTheRight", true, 1080, {2000, 960, -300}, {1060, 960}, -90},
        PlacementCase{"OrthographicBehindTheCameraAbove", true, 1080, {540, 2500, -300}, {540, 1900}, 0},
        PlacementCase{"FarToTheRight", true, 1080, {3e38f, 960, 0}, {1060, 960}, -90},
        PlacementCase{"FarUpAndRight", true, 1080, {3e38f, 3e38f, 0}, {1060, 1480}, -45},
        PlacementCase{"FarDownAndLeft", true, 1080, {-3e38f, -3e38f, 0}, {20, 570}, 135},
        PlacementCase{"FarAbove", true, 1080, {540, 3e38f, 0}, {540, 1900}, 0},
        PlacementCase{"FarAboveBehindAPerspectiveCamera", false, 1080, {540, 3e38f, -300}, {540, 1900}, 0},
        PlacementCase{"NarrowCanvasTargetToTheRight", true, 30, {2000, 960, 0}, {15, 960}, -90},
        PlacementCase{"NarrowCanvasTargetToTheLeft", true, 30, {-500, 960, 0}, {15, 960}, 90}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TargetObjectTest, WithoutAControllerItIsReportedAndGetsNoIndicator) {
    TestWorld world;
    // Adding the component is enough to start the search for a controller; the error is expected
    // without stepping a frame.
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
    // The template is inactive, so it does not act as an indicator itself.
    tmpl->SetActive(false);
    controller->TargetIndicatorTemplate = tmpl;
    // The target comes last because it looks for the controller as soon as it is added, and by
    // then the canvas and the template must already be set.
    GameObject::Create("Target")->AddComponent<TargetObject>();
    // Guards the indexing below and shows that one target registers exactly one indicator.
    ASSERT_EQ(controller->targetIndicators.size(), 1u);
    EXPECT_EQ(controller->targetIndicators[0]->transform()->parent(), canvas->transform());
    // The new indicator must be the first child of the canvas, not merely one of its children.
    EXPECT_EQ(canvas->transform()->GetChild(0), controller->targetIndicators[0]->transform());
}

}  // namespace
