// The shipped game's screens read in the device's language, reached through real taps.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/platform/Application.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/Advertisements.h"
#include "game/framework/ServiceFactory.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "game/localisation/UILocalize.h"
#include "game/screens/SettingsDialog.h"
#include "game/screens/UIManager.h"
#include "game/screens/WinPopUp.h"
#include "tests/support/ConsentAnswered.h"

using namespace engine;
using Bus = YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

namespace {

// The text shown by the label that carries `key` below `root`; empty when there is none.
std::string LabelText(GameObject& root, const std::string& key) {
    // The first match wins, and the label's object must carry a Text as well.
    for (auto* label : root.GetComponentsInChildren<UILocalize>(true))
        if (label->key == key) return label->GetComponent<Text>()->text();
    return {};
}

// Starts the game from the source tree's content folder and drives it with taps placed on real
// buttons. A test calls Launch, taps its way to a screen and then compares the labels found there.
class ShippedLabels : public ::testing::Test {
protected:
    void SetUp() override {
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
    }
    // Runs while the world member is still alive. The service factory and the content folder
    // outlast a test, so both are reset for the next one.
    void TearDown() override {
        Quenby::ServiceFactory::Instance().Reset();
        ContentFolder::Set({});
    }
    // Language, progress and consent are set before the startup hooks and the first scene run, so
    // that startup code finds them in place. A failed ASSERT leaves just this method, which is why
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Launch(SystemLanguage language) {
        Application::SetSystemLanguage(language);
        DataManager::SetLevelUnlockAmount(2);
        lumora_test::AnswerConsent();
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
        ASSERT_TRUE(world.RunUntil([] { return !LevelManager::itemFinds.empty(); }, 10));
        // Adds an ads object if none exists by now, and keeps it across later scene loads.
        if (!Object::FindObjectOfType<Quenby::Ads::Advertisements>()) {
            auto* ads = GameObject::Create("Advertisements")->AddComponent<Quenby::Ads::Advertisements>();
            Object::DontDestroyOnLoad(ads->gameObject());
        }
        bool loaded = false;
        // The callback refers to a local variable, so the observer has to be removed before that
        // variable goes out of scope.
        auto onLoaded = Bus::CallBackObserver::From([&loaded](const std::any&) { loaded = true; });
        Bus::Instance().AddObserver(ObserverName::LOAD_LEVEL_COMPLETE, onLoaded);
        ASSERT_TRUE(world.RunUntil([&loaded] { return loaded; }, 15));
        Bus::Instance().RemoveObserver(ObserverName::LOAD_LEVEL_COMPLETE, onLoaded);
        world.RunFor(1.5);
    }
    void Tap(Component* c) {
        auto* rect = dynamic_cast<RectTransform*>(c->transform());
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 are diagonally opposite, so their mean is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        Vector3 point = (corners[0] + corners[2]) * 0.5f;
        Canvas* canvas = c->GetComponentInParent<Canvas>();
        Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
        // With an event camera the point is projected to the screen; without one its world
        // coordinates serve as screen coordinates.
        input.Tap(camera ? Vector2(camera->WorldToScreenPoint(point)) : Vector2(point));
        world.StepFrames(2);
    }

    engine::testing::TestWorld world{0.05};
    // Built from the world, so it must stay declared after it.
    engine::testing::TestInput input{world};
};

TEST_F(ShippedLabels, TheWinPanelReadsInGermanAfterARealWin) {
    ASSERT_NO_FATAL_FAILURE(Launch(SystemLanguage::German));
    auto* spawner = Object::FindObjectOfType<SpawnLevelManager>();
    ASSERT_TRUE(spawner && spawner->buttonPickItem);
    bool winPanel = false;
    auto onWin = Bus::CallBackObserver::From([&winPanel](const std::any&) { winPanel = true; });
    Bus::Instance().AddObserver(ObserverName::SHOW_WIN_POPUP, onWin);
    // The condition does the playing: until a win is announced it taps the pick button, runs 0.6
    // seconds and returns the flag. Testing the flag before tapping keeps a tap from landing once
    // the win has been seen. RunUntil gives up at 120.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            if (!winPanel) {
                Tap(spawner->buttonPickItem.Get());
                world.RunFor(0.6);
            }
            return winPanel;
        },
        120));
    Bus::Instance().RemoveObserver(ObserverName::SHOW_WIN_POPUP, onWin);
    world.StepFrames(2);
    UIManager* hud = UIManager::Instance();
    ASSERT_TRUE(hud && hud->winPopUp);
    GameObject& panel = *hud->winPopUp->gameObject();
    EXPECT_EQ(LabelText(panel, "s_LevelComplete"), "Level geschafft!");
    EXPECT_EQ(LabelText(panel, "s_NextLevel"), "Nächstes Level");
    EXPECT_EQ(LabelText(panel, "s_PlayAgain"), "Nochmal spielen");
}

TEST_F(ShippedLabels, TheSettingsDialogOpenedFromTheHudReadsInFrench) {
    ASSERT_NO_FATAL_FAILURE(Launch(SystemLanguage::French));
    UIManager* hud = UIManager::Instance();
    ASSERT_TRUE(hud && hud->btnSetting);
    Tap(hud->btnSetting.Get());
    world.RunFor(1.0);
    auto* dialog = Object::FindObjectOfType<SettingsDialog>();
    // Finding the dialog is not enough: it must also be active in the hierarchy, which shows that
    // the tap opened it.
    ASSERT_TRUE(dialog && dialog->gameObject()->activeInHierarchy());
    GameObject& root = *dialog->gameObject();
    EXPECT_EQ(LabelText(root, "s_Settings"), "Paramètres");
    EXPECT_EQ(LabelText(root, "s_Sound"), "Son");
    EXPECT_EQ(LabelText(root, "s_Close"), "Fermer");
}

}  // namespace
