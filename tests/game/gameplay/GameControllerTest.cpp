/*
 * Drives a game controller through its start, the win notification and the splash flash, and
 * watches the image, zoom and scroll components wired to it. The fixture assigns those references
 * before the first world step, because that step runs the controller's start. Wins travel through
 * the process-wide observer, so a controller left alive would keep listening in later tests. The
 * flash tests advance world time in slices and sample the image's alpha between them.
 */
#include "game/gameplay/GameController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/MultiTouchScrollRect.h"
#include "game/gameplay/Vistrel.h"

namespace {

using engine::GameObject;
using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

class GameControllerTest : public ::testing::Test {
protected:
    GameControllerTest() {
        GameObject* view = GameObject::CreateUI("ScrollView");
        scroll = view->AddComponent<MultiTouchScrollRect>();
        zoom = view->AddComponent<Vistrel>();
        image = GameObject::CreateUI("Splash")->AddComponent<engine::Image>();
        controller = GameObject::Create("GameController")->AddComponent<GameController>();
        controller->vistrel = zoom;
        controller->multiTouchScrollRect = scroll;
        controller->splashImage = image;
    }
    ~GameControllerTest() override {
        // The reference turns false once the controller is destroyed, as in the mid-flash test.
        // Otherwise it is destroyed at once, while the world member still exists, since members go
        // only after this body.
        if (controller) engine::Object::DestroyImmediate(controller->gameObject());
    }

    engine::testing::TestWorld world;
    engine::Ref<MultiTouchScrollRect> scroll;
    engine::Ref<Vistrel> zoom;
    engine::Ref<engine::Image> image;
    engine::Ref<GameController> controller;
};

TEST_F(GameControllerTest, StartClearsTheFlashAndLoadsTheSavedBonusState) {
    // Planted before the step, because the controller loads its bonus state during its first one.
    engine::PlayerPrefs::SetString(DataManager::LevelBonusUnlockedKey,
                                   R"({"levelBonusUnlockedDatas":[{"level":1001}],"levelBonusComplete":[]})");
    world.Step();
    EXPECT_FLOAT_EQ(image->color.a, 0);
    ASSERT_EQ(controller->levelBonusSaveData.levelBonusUnlockedDatas.size(), 1u);
    EXPECT_EQ(controller->levelBonusSaveData.levelBonusUnlockedDatas[0].level, 1001);

    // The live state is what the next bonus write stores.
    controller->levelBonusSaveData.levelBonusComplete.push_back(1001);
    DataManager::StringLevelbonusUnlock();
    EXPECT_NE(engine::PlayerPrefs::GetString(DataManager::LevelBonusUnlockedKey).find(R"("levelBonusComplete":[1001])"),
              std::string::npos);
}

TEST_F(GameControllerTest, UnreadableSavedBonusStateStartsEmpty) {
    engine::PlayerPrefs::SetString(DataManager::LevelBonusUnlockedKey, "garbage");
    world.Step();
    EXPECT_TRUE(controller->levelBonusSaveData.levelBonusUnlockedDatas.empty());
    // The controller's load goes through the getter that deletes corrupt text, so the bad value is
    // not met again at the next start.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(DataManager::LevelBonusUnlockedKey));
}

TEST_F(GameControllerTest, WinFreezesZoomAndVerticalScrollingOnly) {
    world.Step();
    // Starting from both states shows that a win switches zoom off and does not toggle it. The
    // scroll flags are set again because the previous round left vertical off.
    for (bool zoomWasEnabled : {true, false}) {
        zoom->SetEnabled(zoomWasEnabled);
        scroll->vertical = true;
        scroll->horizontal = true;
        Observer::Instance().Notify(ObserverName::WIN);
        EXPECT_FALSE(zoom->enabled());
        EXPECT_FALSE(scroll->vertical);
        EXPECT_TRUE(scroll->horizontal);
    }
}

TEST_F(GameControllerTest, SplashFadesInCallsBackAtFullFlashThenFadesOut) {
    world.Step();
    // Starts at a value no alpha can have, so a callback that never ran would fail the comparison
    // with 0.9.
    float alphaAtCallback = -1;
    controller->Splash([&] { alphaAtCallback = image->color.a; });
    world.RunFor(0.25);
    EXPECT_GT(image->color.a, 0.1f);
    EXPECT_LT(image->color.a, 0.9f);
    // 0.55 s after the start the peak has passed and the callback has run. The next 0.6 s, up to
    // 1.15 s in total, bring the alpha back to zero.
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(alphaAtCallback, 0.9f);
    world.RunFor(0.6);
    EXPECT_FLOAT_EQ(image->color.a, 0);

    // Without a callback the flash still runs its course.
    controller->Splash();
    world.RunFor(0.55);
    EXPECT_GT(image->color.a, 0.5f);
    world.RunFor(0.6);
    EXPECT_FLOAT_EQ(image->color.a, 0);
}

TEST_F(GameControllerTest, DestroyedMidFlashStopsWithoutCallingBack) {
    world.Step();
    bool called = false;
    controller->Splash([&] { called = true; });
    world.RunFor(0.2);
    engine::Object::Destroy(controller->gameObject());
    world.Step();
    ASSERT_FALSE(controller);
    // Sampled after the step that completes the destruction. The image sits on its own object and
    // survives, so it keeps this partly faded alpha from then on.
    float alpha = image->color.a;
    world.RunFor(1.0);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(image->color.a, alpha);

    // It no longer hears the win.
    zoom->SetEnabled(true);
    Observer::Instance().Notify(ObserverName::WIN);
    EXPECT_TRUE(zoom->enabled());
}

}  // namespace
