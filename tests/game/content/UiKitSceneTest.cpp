// The shipped UI kit scene: its popup, effects, progress bar, countdown, switches and spinner,
// driven by taps, key presses and scene loads.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/BaseButtonCountDown.h"
#include "game/framework/BasePopupInScene.h"
#include "game/framework/FadeLoadScene.h"
#include "game/framework/Fader.h"
#include "game/framework/ToggleSwitchSprite.h"
#include "game/gameplay/HealthBar.h"
#include "game/gameplay/SliceOnOff.h"
#include "tests/support/ShippedScene.h"
#include "tests/support/InstalledClock.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;
using lumora_test::ShippedScene;

namespace {

// Every test gets its own world with the scene loaded afresh, so a test may switch objects off or
// load over the scene without affecting the next one.
class UiKitScene : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs against a scene that
    // did not load.
    void SetUp() override { ASSERT_TRUE(scene.Load("UiKit")); }

    // Gives null both when the object is missing and when it lacks the component, so tests check
    // the result before using it.
    template <class T>
    static T* On(const char* objectName) {
        GameObject* go = ShippedScene::Find(objectName);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // The world must be declared first: scene and input are built on it, and members are destroyed
    // in reverse order, so both are gone before it.
    TestWorld world{1.0 / 60};
    ShippedScene scene{world};
    TestInput input{world};
};

TEST_F(UiKitScene, ThePopupPopsInAndItsExitButtonClosesIt) {
    auto* popup = On<TesselBase::Base::UI::BasePopupInScene>("Popup");
    ASSERT_NE(popup, nullptr);
    int closed = 0;
    popup->ClosePopUpEvent([&closed] { ++closed; });
    world.RunFor(0.5);
    EXPECT_NEAR(popup->transform()->localScale().x, 1.0f, 1e-4);

    input.Tap(ShippedScene::FromCentre(250, 750));  // the exit button, top right of the popup
    world.RunFor(0.5);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);
}

TEST_F(UiKitScene, PressingTheScaleButtonGrowsItEvenWhilePaused) {
    GameObject* button = ShippedScene::Find("ScaleButton");
    ASSERT_NE(button, nullptr);
    // With game time stopped, the button reaches its pressed size only if its animation runs on
    // unscaled time.
    Time::SetTimeScale(0);
    world.Step();
    // The touch is held through the run instead of tapped, so the pressed scale of 1.08 can be
    // measured before the release brings it back to 1.
    input.TouchDown(0, ShippedScene::FromCentre(-300, 200));
    world.RunFor(0.5);
    EXPECT_NEAR(button->transform()->localScale().x, 1.08f, 1e-3);
    input.TouchUp(0);
    world.RunFor(0.5);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-3);
}

TEST_F(UiKitScene, ButtonsRunTheFadeTheDropDownAndTheSlide) {
    GameObject* fade = ShippedScene::Find("FadePanel");
    GameObject* drop = ShippedScene::Find("DropDown");
    GameObject* blur = ShippedScene::Find("Blur");
    GameObject* slide = ShippedScene::Find("SlidePanel");
    ASSERT_TRUE(fade && drop && blur && slide);
    world.Step();

    input.Tap(ShippedScene::FromCentre(300, 40));
    input.Tap(ShippedScene::FromCentre(-300, -330));
    input.Tap(ShippedScene::FromCentre(300, -330));
    // One run serves all three taps, so the effects have to play side by side. It leaves 0.1 s
    // over the half second that the drop-down takes.
    world.RunFor(0.6);

    EXPECT_FALSE(fade->activeSelf());
    EXPECT_FLOAT_EQ(fade->GetComponent<CanvasGroup>()->alpha, 0.0f);
    EXPECT_NEAR(drop->GetComponent<RectTransform>()->rect().height, 798.0f, 0.5f) << "0.5 s linear, no overshoot";
    EXPECT_FALSE(blur->activeSelf());
    EXPECT_TRUE(slide->activeSelf());
    Vector3 at = slide->transform()->position();
    EXPECT_NEAR(at.x, 540, 0.5);
    EXPECT_NEAR(at.y, 360, 0.5);
}

TEST_F(UiKitScene, TheHealthBarStartsFullAndClampsWhatItIsGiven) {
    auto* bar = On<HealthBar>("HealthBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->HP(), 100.0f);
    bar->SetCurrentHP(150);
    EXPECT_FLOAT_EQ(bar->HP(), 100.0f);
    bar->SetCurrentHP(-5);
    // The upper clamp is read right after the call, while here half a second passes first, giving
    // the fill image frames in which to follow the value down to 0.
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(bar->HP(), 0.0f);
    EXPECT_FLOAT_EQ(bar->realHP->fillAmount(), 0.0f);
}

TEST_F(UiKitScene, AFadeCoversTheScreenThenTheLoadedSceneIsUncovered) {
    int loads = 0;
    int callbacks = 0;
    float alphaAtCallback = -1;
    int loadsAtCallback = -1;
    double secondsAtCallback = -1;
    // Declared ahead of the callback, which captures it by reference, and filled in only after
    // Fade has made the overlay. Until then the callback would record -1, which no check accepts.
    Ref<Fader> alive;
    // Added after the fixture has loaded the scene, so the count starts at 0 and its first
    // increment is the load made by the fade callback.
    SceneManager::sceneLoaded().Add([&loads](Scene, LoadSceneMode) { ++loads; });
    // The callback notes the alpha, the load count and the time before it calls LoadScene, so the
    // recorded values describe the moment before the load.
    FadeLoadScene::Fade("UiKit", Color::black(), 2, [&] {
        ++callbacks;
        alphaAtCallback = alive ? alive->alpha : -1;
        loadsAtCallback = loads;
        secondsAtCallback = Time::timeAsDouble();
        SceneManager::LoadScene("UiKit");
    });
    alive = Object::FindObjectOfType<Fader>();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(FadeLoadScene::areWeFading());
    const double start = Time::timeAsDouble();

    // Covering first: the callback comes once the overlay is opaque, after 0.5 s at 2 a second,
    // and only then is the next scene loaded.
    ASSERT_TRUE(world.RunUntil([&] { return loads == 1; }, 2));
    EXPECT_EQ(callbacks, 1);
    EXPECT_FLOAT_EQ(alphaAtCallback, 1.0f);
    EXPECT_EQ(loadsAtCallback, 0);
    // The tolerance of 1/30 s is two frames of this world's 1/60 s step, since the callback can
    // come only on a frame boundary.
    EXPECT_NEAR(secondsAtCallback - start, 0.5, 1.0 / 30);
    ASSERT_TRUE(alive) << "the overlay outlives the scene it covered";
    // The flag is true while the overlay's alpha falls: it is the scene that fades in, not the
    // overlay.
    EXPECT_TRUE(alive->isFadeIn);
    world.Step();
    EXPECT_LT(alive->alpha, 1.0f) << "uncovering starts after the load";

    // The Ref reads as empty once the overlay is destroyed, which ends the wait. The callback
    // count is checked again because uncovering must not run it a second time.
    ASSERT_TRUE(world.RunUntil([&] { return !alive; }, 2));
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(FadeLoadScene::areWeFading());
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Your scene has been loaded , and fading in has just ended"));
}

TEST_F(UiKitScene, TheCountDownLabelCountsOnTheWallClockAndItsButtonLogs) {
    // The wall clock moves only through Advance, so the remaining time depends on the test's steps
    // and not on how long the test takes to run.
    auto clock = std::make_shared<FixedWallClock>(std::chrono::system_clock::time_point{});
    lumora_test::InstalledClock installed(clock);
    auto* countDown = On<BaseButtonCountDown>("CountDownButton");
    ASSERT_NE(countDown, nullptr);
    int completed = 0;
    countDown->actionComplete = [&completed] { ++completed; };
    countDown->CountDown(std::chrono::seconds(65), "Free");
    // 65 s is one minute and five seconds, and the label shows it at once, before a frame has run.
    EXPECT_EQ(countDown->txtTime->text(), "01:05");
    // Wall time and frame time advance together. After 64 ticks the clock stands at 64.64 s and
    // after 65 at 65.65 s, so the last tick falls after the end and must not complete the
    // countdown again.
    for (int tick = 0; tick < 66; ++tick) {
        clock->Advance(std::chrono::milliseconds(1010));
        world.RunFor(1.0);
    }
    EXPECT_EQ(countDown->txtTime->text(), "Free");
    EXPECT_EQ(completed, 1);

    input.Tap(ShippedScene::FromCentre(0, -800));
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "<color=green>BaseButtonCountDown OnClickButton</color>"));
}

TEST_F(UiKitScene, TapsFlipTheSpriteSwitchAndSlideTheSwitchKnob) {
    auto* sprites = On<ToggleSwitchSprite>("SpriteSwitch");
    auto* slice = On<SliceOnOff>("SliceSwitch");
    ASSERT_TRUE(sprites && slice);
    world.Step();

    input.Tap(ShippedScene::FromCentre(-300, -800));
    input.Tap(ShippedScene::FromCentre(300, -800));
    // The knob slides over several frames, so its end position of -55 can be read only after some
    // time has passed.
    world.RunFor(0.3);

    EXPECT_FALSE(sprites->IsOn());
    // Both sides are compared as pointers: the image must show the very sprite held in offSprite.
    EXPECT_EQ(sprites->targetImage->sprite.Get(), sprites->offSprite.Get());
    EXPECT_FALSE(slice->isOn);
    EXPECT_EQ(slice->bgSlice->color, Color::black());
    EXPECT_NEAR(slice->circle->transform()->localPosition().x, -55.0f, 1e-3);
}

TEST_F(UiKitScene, TheSpinnerTurnsTenDegreesAFrameWhateverTheFrameLength) {
    GameObject* spinner = ShippedScene::Find("Spinner");
    ASSERT_NE(spinner, nullptr);
    float before = spinner->transform()->localEulerAngles().z;
    // Three frames of very different lengths, 0.26 s in all, must give 3 x 10 = 30 degrees. A turn
    // scaled by frame time would give another angle.
    world.Step(0.01);
    world.Step(0.2);
    world.Step(0.05);
    float turned = before - spinner->transform()->localEulerAngles().z;
    // The spinner turns towards smaller angles and the reading can wrap: from 0 to 330 the
    // difference is -330, and adding 360 gives the 30 degrees turned.
    if (turned < 0) turned += 360;
    EXPECT_NEAR(turned, 30.0f, 1e-2);
}

}  // namespace
