/*
 * Checks how a camera maps points between world space and screen pixels in both projection modes,
 * and which camera counts as the main one. Each test creates a TestWorld before it asks MakeCamera
 * for a tagged camera, then compares projected points with values worked out by hand.
 */
#include "engine/ui/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

Camera* MakeCamera(bool orthographic) {
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    // Sits over the middle of a 1080 x 1920 screen, so world x and y equal pixels. With z at -10,
    // depth is world z plus 10.
    go->transform()->SetPosition({540, 960, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = orthographic;
    return cam;
}

TEST(Camera, OrthographicDefaultIsOneUnitPerPixel) {
    TestWorld world;
    Camera* cam = MakeCamera(true);
    EXPECT_EQ(Camera::main(), cam);
    Vector3 w = cam->ScreenToWorldPoint({100, 200, 10});
    EXPECT_NEAR(w.x, 100, 1e-3f);
    EXPECT_NEAR(w.y, 200, 1e-3f);
    // Depth is 50 - (-10) = 60.
    Vector3 s = cam->WorldToScreenPoint({700, 300, 50});
    EXPECT_NEAR(s.x, 700, 1e-3f);
    EXPECT_NEAR(s.y, 300, 1e-3f);
    EXPECT_NEAR(s.z, 60, 1e-3f);
}

TEST(Camera, MainIsTheEnabledTaggedCamera) {
    TestWorld world;
    Camera* cam = MakeCamera(true);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam->SetEnabled(true);
    cam->gameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, PerspectiveProjectionMirrorsBehindTheCamera) {
    TestWorld world;
    Camera* cam = MakeCamera(false);
    cam->fieldOfView = 90;
    // At depth 960 a 90 degree view is 1920 units tall: one unit per pixel again.
    Vector3 front = cam->WorldToScreenPoint({640, 1060, 950});
    EXPECT_NEAR(front.x, 640, 1e-2f);
    EXPECT_NEAR(front.y, 1060, 1e-2f);
    EXPECT_NEAR(front.z, 960, 1e-3f);
    // Depth is -970 + 10 = -960. Dividing by it flips the offset (100, 100) from the centre,
    // giving 540 - 100 = 440 and 960 - 100 = 860.
    Vector3 behind = cam->WorldToScreenPoint({640, 1060, -970});
    EXPECT_LT(behind.z, 0);
    EXPECT_NEAR(behind.x, 440, 1e-2f);
    EXPECT_NEAR(behind.y, 860, 1e-2f);
    Vector3 back = cam->ScreenToWorldPoint(front);
    EXPECT_NEAR(back.x, 640, 1e-2f);
    EXPECT_NEAR(back.y, 1060, 1e-2f);
}

}  // namespace
