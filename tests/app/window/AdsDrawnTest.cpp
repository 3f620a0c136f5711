// The ads as the window draws them, offscreen with the shipped art: the celebration picture of
// the second find over the level, and each kind of full-screen ad of the simulated networks as
// an opaque screen of its own over the game.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/window/CoverRenderer.h"
#include "app/window/FontChain.h"
#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/input/ScreenCover.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "game/ads/Advertisements.h"
#include "game/ads/CustomAppLovin.h"
#include "game/ads/LoadToShowAds.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "tests/support/AdsFixture.h"
#include "tests/support/OffscreenFrontend.h"
#include "tests/support/ShippedScene.h"

using namespace engine;
using lumora::window::CoverRenderer;
using lumora_test::OffscreenFrontend;

namespace {

// Packs a colour as 0xRRGGBB with no alpha, so {0xF1, 0xC2, 0x32} becomes 0xF1C232 and can be
// compared with a pixel read from the view.
Uint32 Rgb(SDL_Color c) { return (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b; }

// Channel by channel within `tolerance`.
bool Near(Uint32 a, Uint32 b, int tolerance = 12) {
    // The shifts pick blue, green and red in turn; the top byte is never looked at. The casts to
    // int come before the subtraction because an unsigned difference would wrap when b is the
    // larger. For example 0xF1C232 against 0xE0C232 differs by 17 in red: within a tolerance of
    // 24, outside the default 12.
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Does nothing unless LUMORA_SHOTS is set. It draws a frame of its own first, so the picture shows
// the world as it stands at the call.
void Keep(OffscreenFrontend& view, const std::string& name) {
    if (const char* dir = std::getenv("LUMORA_SHOTS")) {
        view.Draw();
        view.target().SavePng(std::string(dir) + "/" + name + ".png");
    }
}

TEST(AdsDrawn, TheCelebrationPictureIsDrawnOverTheLevelAtTheSecondFind) {
    // Declared before the world, so the profile is in place when the game launches and is
    // destroyed after the world.
    lumora_test::ShippedAdProfile fill("fill");
    engine::testing::TestWorld world{0.05};
    OffscreenFrontend view(world);
    ASSERT_TRUE(lumora_test::LaunchShippedGame(world));
    world.RunFor(1.5);
    auto* spawner = Object::FindObjectOfType<SpawnLevelManager>();
    LoadToShowAds* celebration = LoadToShowAds::Instance();
    ASSERT_TRUE(spawner && spawner->buttonPickItem && celebration && celebration->awesomeImage);
    GameObject& picture = *celebration->awesomeImage->gameObject();
    // The baseline for the later count: hiding the picture now changes no sampled pixel, so a
    // change found after the finds comes from the celebration.
    EXPECT_EQ(view.ChangedWhenHidden(picture, 4), 0) << "nothing of it shows before the celebration";

    // An enabled blockRaycast is the sign that the celebration has begun. Each press gets up to
    // 1.5 to bring it on, and the loop ends early if the first press already did.
    for (int find = 0; find < 2 && !celebration->blockRaycast->enabled(); ++find) {
        spawner->buttonPickItem->onClick.Invoke();
        world.RunUntil([&] { return celebration->blockRaycast->enabled(); }, 1.5);
    }
    ASSERT_TRUE(celebration->blockRaycast->enabled()) << "the second find celebrates";
    world.RunFor(0.6);  // grown to its size, before it fades
    // A full-screen ad on top would hide the picture and spoil the samples below, so none may be
    // up.
    ASSERT_FALSE(ScreenCover::Current().covered());
    const Rect r = OffscreenFrontend::ScreenRectOf(picture);
    EXPECT_NEAR(r.width, 800, 40);
    // ChangedWhenHidden samples every 4 target pixels, 16 screen pixels on this target.
    const int samples = static_cast<int>((r.width / 16) * (r.height / 16));
    EXPECT_GT(view.ChangedWhenHidden(picture, 4), samples / 4) << "the picture is drawn over the dimmed level";
    view.Draw();
    // The big star in the middle of the picture, in its own gold.
    EXPECT_TRUE(Near(view.At({r.center().x, r.center().y}), 0xF1C232, 24))
        << std::hex << view.At({r.center().x, r.center().y});
    Keep(view, "celebration");
}

// The harness scene on the fill profile, one kind of full-screen ad put up as a player would.
struct CoverCase {
    // Becomes the suffix of the test's name and of its screenshot, so it must be unique and hold
    // only letters, digits and underscores.
    const char* name;
    const char* title;
    // Only has to set the ad going; the test itself waits for the cover to appear.
    std::function<void(engine::testing::TestWorld&, engine::testing::TestInput&)> putUp;
};
// GoogleTest finds this overload by argument type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class AdsDrawnCover : public ::testing::TestWithParam<CoverCase> {};

// Reads one pixel at the screen's centre three times: on the game's button, on the ad's panel, and
// on the button again after the ad has closed.
TEST_P(AdsDrawnCover, AFullScreenAdIsDrawnOverTheWholeGameUntilItCloses) {
    lumora_test::ShippedAdProfile fill("fill");
    engine::testing::TestWorld world{1.0 / 60};
    lumora_test::ShippedScene scene(world);
    engine::testing::TestInput input(world);
    OffscreenFrontend view(world);
    ASSERT_TRUE(scene.Load("AdsSample"));
    // Both kinds must be loaded before a key asks for one. The instance is tested for null on each
    // try, as the wait may start before it exists.
    ASSERT_TRUE(world.RunUntil(
        [] {
            auto* ads = Quenby::Ads::Advertisements::Instance();
            return ads && ads->IsInterstitialAvailable() && ads->IsRewardVideoAvailable();
        },
        10));
    world.RunFor(1);  // the app-open ad has loaded too
    const Vector2 rewardedButton = lumora_test::ShippedScene::FromCentre(0, 0);
    view.Draw();
    const Uint32 button = view.At(rewardedButton);
    EXPECT_TRUE(Near(button, 0x4DBF66, 16)) << "the harness's green button before the ad: " << std::hex << button;

    GetParam().putUp(world, input);
    ASSERT_TRUE(world.RunUntil([] { return ScreenCover::Current().covered(); }, 1));
    ASSERT_EQ(ScreenCover::Current().entries().back().title, GetParam().title);
    view.Draw();
    // The mask drops the top byte, which Rgb leaves at zero. The match is exact here, unlike the
    // button's.
    EXPECT_EQ(view.At(rewardedButton) & 0xFFFFFF, Rgb(CoverRenderer::kPanel)) << "the ad's panel hides the button";
    // The points lie 10 units inside each corner of the 1080 by 1920 screen, so an ad that stops
    // short on one side fails.
    for (Vector2 corner : {Vector2{10, 10}, Vector2{1070, 10}, Vector2{10, 1910}, Vector2{1070, 1910}})
        EXPECT_EQ(view.At(corner), Rgb(CoverRenderer::kBackground)) << "the ad covers the whole screen";
    // Panel and background make up two colours, so reaching four takes something more drawn on
    // them. With no system face the check is skipped.
    if (!lumora::window::FontChain::SystemFaces().empty()) {
        EXPECT_GE(view.DistinctColours(2), 4) << "the ad's name and its countdown are written on it";
    }
    Keep(view, std::string("cover-") + GetParam().name);

    // No input is sent here: the ad has to close by itself within the limit.
    ASSERT_TRUE(world.RunUntil([] { return !ScreenCover::Current().covered(); }, 4));
    world.RunFor(1.2);
    view.Draw();
    // Closing an ad may leave another scene active, where this button is not at the centre to
    // compare with.
    if (SceneManager::GetActiveScene().name() == "AdsSample") {
        EXPECT_TRUE(Near(view.At(rewardedButton), button, 16)) << "the game shows again once the ad has closed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    AdsDrawn, AdsDrawnCover,
    ::testing::Values(
        CoverCase{"interstitial", "Interstitial ad",
                  [](engine::testing::TestWorld&, engine::testing::TestInput& in) { in.PressKey(KeyCode::A); }},
        CoverCase{"rewarded_video", "Rewarded video",
                  [](engine::testing::TestWorld&, engine::testing::TestInput& in) { in.PressKey(KeyCode::C); }},
        CoverCase{"app_open", "App-open ad",
                  [](engine::testing::TestWorld& w, engine::testing::TestInput&) {
                      // This ad answers a return to the app, not a key. The step between the two
                      // calls lets a frame run while paused, before the resume.
                      Application::SetPaused(true);
                      w.Step();
                      Application::SetPaused(false);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
