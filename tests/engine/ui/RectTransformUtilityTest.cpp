/*
 * Converts points between a rectangle's local space and the screen under three canvas setups, and
 * checks that the conversion reports failure when it has no usable camera or no rectangle. The
 * round trip runs from local to world to screen and back, with the same camera pointer used both
 * ways. Expected centres assume a 1080 x 1920 screen, whose middle is (540, 960).
 */
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

Camera* MakeCamera(bool orthographic) {
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({540, 960, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = orthographic;
    return cam;
}

// perspective has no effect in the overlay case, because no camera is made for it.
struct ModeCase {
    const char* name;
    RenderMode mode;
    bool perspective;
};

class ScreenToLocal : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ScreenToLocal, RoundTripsThroughTheCanvasCamera) {
    TestWorld world;
    const ModeCase& c = GetParam();
    // An overlay canvas has no camera, so null is passed to both conversions and has to be
    // accepted there. The last test shows the opposite: null with a camera canvas is a failure.
    Camera* cam = c.mode == RenderMode::ScreenSpaceOverlay ? nullptr : MakeCamera(!c.perspective);
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    canvas->renderMode = c.mode;
    canvas->worldCamera = cam;
    canvas->planeDistance = 500;
    canvas->FitToScreen();
    RectTransform* content = lumora_test::MakeRect(canvas->transform(), "Content", {100, -50}, {600, 400});
    // A scale and an off-centre pivot make the round trip prove that both are undone. Local (-100,
    // 120), for example, lies (-150, 180) from the pivot in canvas units.
    content->SetLocalScale({1.5f, 1.5f, 1});
    content->SetPivot({0.2f, 0.7f});

    for (Vector2 local : {Vector2{0, 0}, Vector2{-100, 120}, Vector2{250, -30}}) {
        Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, content->TransformPoint(local));
        Vector2 back;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(content, screen, cam, back));
        EXPECT_NEAR(back.x, local.x, 0.05f);
        EXPECT_NEAR(back.y, local.y, 0.05f);
    }
    // The canvas's centre is the screen's centre in every mode.
    Vector2 centre = RectTransformUtility::WorldToScreenPoint(cam, canvas->transform()->position());
    EXPECT_NEAR(centre.x, 540, 0.05f);
    EXPECT_NEAR(centre.y, 960, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreenToLocal,
                         ::testing::Values(ModeCase{"Overlay", RenderMode::ScreenSpaceOverlay, false},
                                           ModeCase{"CameraOrthographic", RenderMode::ScreenSpaceCamera, false},
                                           ModeCase{"CameraPerspective", RenderMode::ScreenSpaceCamera, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransformUtility, FailsForACameraCanvasWithoutCamera) {
    TestWorld world;
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    RectTransform* content = lumora_test::MakeRect(canvas->transform(), "Content", {0, 0}, {600, 400});
    // The odd starting value shows that a failed conversion leaves the output argument as it was.
    Vector2 local{7, 7};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(content, {540, 960}, nullptr, local));
    EXPECT_EQ(local, (Vector2{7, 7}));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, {540, 960}, nullptr, local));
}

}  // namespace
