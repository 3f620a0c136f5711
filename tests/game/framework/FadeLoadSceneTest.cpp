/*
 * Checks the fade overlay that covers the screen before a scene change. A fade creates one
 * overlay, whose alpha rises in game time until it covers and the callback fires; a scene load
 * turns it back towards clear and ends in its destruction. While an overlay exists, areWeFading is
 * true and further fades are refused.
 */
#include "game/framework/FadeLoadScene.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "game/framework/Fader.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

class FadeLoadSceneTest : public ::testing::Test {
protected:
    // Members are built before a constructor body runs, so the world exists here although it is
    // declared below.
    FadeLoadSceneTest() {
        SceneManager::RegisterBuilder("A", [](Scene) { return true; });
        SceneManager::RegisterBuilder("B", [](Scene) { return true; });
        SceneManager::SetBuildList({"A", "B"});
        SceneManager::LoadFirstScene();
    }
    // The true argument counts inactive overlays too.
    static int Overlays() { return static_cast<int>(Object::FindObjectsOfType<Fader>(true).size()); }
    TestWorld world{1.0 / 60};
};

TEST_F(FadeLoadSceneTest, ASecondFadeWhileOneRunsMakesNothing) {
    FadeLoadScene::Fade("B", Color::black(), 2, {});
    // Refused with a log line, so the colour stays that of the first call.
    FadeLoadScene::Fade("B", Color::white(), 2, {});
    EXPECT_EQ(Overlays(), 1);
    EXPECT_TRUE(world.log().Contains("Already Fading"));
    Fader* fader = Object::FindObjectOfType<Fader>();
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->bg->color, Color::black());
    EXPECT_EQ(fader->fadeScene, "B");
}

TEST_F(FadeLoadSceneTest, TheCallbackFiresOnceWhileTheOverlayStaysCovering) {
    int callbacks = 0;
    // The callback only counts and loads no scene, so nothing turns the overlay back.
    FadeLoadScene::Fade("B", Color::black(), 2, [&callbacks] { ++callbacks; });
    world.RunFor(0.45);
    EXPECT_EQ(callbacks, 0);
    world.RunFor(1.0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(FadeLoadScene::areWeFading()) << "nothing loaded, so the overlay stays";
}

TEST_F(FadeLoadSceneTest, TheFadeStandsStillWhileTheGameIsPaused) {
    FadeLoadScene::Fade("B", Color::black(), 2, {});
    Fader* fader = Object::FindObjectOfType<Fader>();
    world.RunFor(0.1);
    float reached = fader->alpha;
    Time::SetTimeScale(0);
    world.Step();
    // Read again after a step at scale 0, so any movement up to that frame isn't counted.
    reached = fader->alpha;
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(fader->alpha, reached);
    EXPECT_FLOAT_EQ(fader->myCanvas->alpha, reached);
}

TEST_F(FadeLoadSceneTest, ASceneLoadBeforeFullCoverTurnsTheOverlayBackWithoutTheCallback) {
    int callbacks = 0;
    FadeLoadScene::Fade("B", Color::black(), 2, [&callbacks] { ++callbacks; });
    // Held in a Ref because the overlay is destroyed during the test, which the wait below detects
    // as an empty handle.
    Ref<Fader> fader(Object::FindObjectOfType<Fader>());
    world.RunFor(0.2);
    SceneManager::LoadScene("B");
    world.Step();
    float turned = fader->alpha;
    // One more frame shows the direction: alpha now falls instead of rising.
    world.Step();
    EXPECT_LT(fader->alpha, turned);
    ASSERT_TRUE(world.RunUntil([&] { return !fader; }, 2));
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(FadeLoadScene::areWeFading());
    FadeLoadScene::Fade("A", Color::black(), 2, {});
    EXPECT_EQ(Overlays(), 1) << "a new fade may start once the last one is done";
}

}  // namespace
