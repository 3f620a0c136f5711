// The ads in the shipped game, booted through the loading scene on the simulated networks: the
// celebration picture of the second find appears and goes, and while any full-screen ad is up
// (interstitial, rewarded video, app-open ad) no touch or key reaches the game.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/input/ScreenCover.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Advertisements.h"
#include "game/ads/LoadToShowAds.h"
#include "game/framework/WaitingBox.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "game/screens/SelectLevelPopUp.h"
#include "game/screens/UIManager.h"
#include "game/screens/UnlockLevelBonusBox.h"
#include "game/screens/WinPopUp.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/MobileAds.h"
#include "tests/support/AdsFixture.h"

using namespace engine;
using Bus = YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

namespace {

// The shipped game with the "fill" profile: every ad loads, each is up for 3 s.
class AdsShippedGame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fill.ok()) << fill.error();
        world = std::make_unique<engine::testing::TestWorld>(0.05);
        input = std::make_unique<engine::testing::TestInput>(*world);
    }
    void TearDown() override {
        input.reset();
        world.reset();
    }

    // Launches at the frontier and waits until the level is in place and the launch's app-open
    // ad has gone.
    void Launch(int frontier) {
        DataManager::SetLevelUnlockAmount(frontier);
        ASSERT_TRUE(lumora_test::LaunchShippedGame(*world));
        world->RunFor(1.5);
        spawner = Object::FindObjectOfType<SpawnLevelManager>();
        ASSERT_TRUE(spawner && spawner->buttonPickItem && spawner->CurrentLevel);
    }

    static bool Covered() { return ScreenCover::Current().covered(); }
    // The name of the ad on top, or nothing.
    static std::string TopCover() {
        const auto& covers = ScreenCover::Current().entries();
        return covers.empty() ? std::string() : covers.back().title;
    }
    static Vector2 ScreenPoint(Component* c) {
        auto* rect = dynamic_cast<RectTransform*>(c->transform());
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        Vector3 at = (corners[0] + corners[2]) * 0.5f;
        Canvas* canvas = c->GetComponentInParent<Canvas>();
        Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
        return camera ? Vector2(camera->WorldToScreenPoint(at)) : Vector2(at);
    }
    void Tap(Component* c) {
        input->Tap(ScreenPoint(c));
        world->StepFrames(2);
    }
    // Finds items with the pick-item button, as a player taps it, until `done`; a tap while an
    // ad is up goes nowhere, so it only taps while the game is uncovered.
    bool FindUntil(const std::function<bool()>& done, double limit) {
        return world->RunUntil(
            [&] {
                if (done()) return true;
                if (!Covered() && spawner->CurrentLevel && spawner->CurrentLevel->GetItemNeedFind()) {
                    Tap(spawner->buttonPickItem.Get());
                    world->RunUntil(done, 0.6);
                }
                return done();
            },
            limit);
    }

    lumora_test::ShippedAdProfile fill{"fill"};
    std::unique_ptr<engine::testing::TestWorld> world;
    std::unique_ptr<engine::testing::TestInput> input;
    SpawnLevelManager* spawner = nullptr;
};

TEST_F(AdsShippedGame, TheSecondFindShowsTheCelebrationPictureGrowingAndFadingBeforeTheInterstitial) {
    Launch(1);
    LoadToShowAds* celebration = LoadToShowAds::Instance();
    ASSERT_NE(celebration, nullptr);
    ASSERT_TRUE(celebration->awesomeImage && celebration->bg && celebration->blockRaycast);
    Image& picture = *celebration->awesomeImage;
    EXPECT_FLOAT_EQ(picture.color.a, 0.0f) << "nothing shows before the first celebration";
    // The frame the celebration starts in, whatever the taps are doing then.
    double start = -1;
    const int hook = world->runtime().AddHook(FramePhase::LateUpdate, [&] {
        if (start < 0 && celebration->blockRaycast->enabled()) start = Time::timeAsDouble();
    });
    ASSERT_TRUE(FindUntil([&] { return celebration->blockRaycast->enabled(); }, 20)) << "the second find celebrates";
    world->runtime().RemoveHook(hook);
    ASSERT_GE(start, 0);

    // Frame by frame from there until the interstitial is up.
    float largest = 0, brightest = 0;
    bool drawnWhole = false;
    while (!Covered() && Time::timeAsDouble() - start < 3) {
        world->Step();
        const float scale = picture.transform()->localScale().x;
        largest = std::max(largest, scale);
        brightest = std::max(brightest, picture.color.a);
        drawnWhole = drawnWhole || (picture.gameObject()->activeInHierarchy() && picture.enabled() && picture.sprite &&
                                    scale >= 0.99f && picture.color.a >= 0.99f);
    }
    EXPECT_TRUE(drawnWhole) << "at full size and alpha, with its sprite, while shown";
    EXPECT_GE(largest, 1.0f) << "it grows from nothing, overshooting a little";
    EXPECT_NEAR(Time::timeAsDouble() - start, 1.7, 0.06) << "asked at 1.2 s, the interstitial goes up 0.5 s later";
    EXPECT_TRUE(celebration->blockRaycast->enabled());
    // The rest of the celebration waits out the ad in game time, then fades and lets go.
    ASSERT_TRUE(world->RunUntil([] { return !Covered(); }, 5));
    world->RunFor(2.5);
    EXPECT_FLOAT_EQ(picture.color.a, 0.0f);
    EXPECT_FLOAT_EQ(celebration->bg->color.a, 0.0f);
    EXPECT_FALSE(celebration->blockRaycast->enabled());
    EXPECT_EQ(world->log().Count(LogLevel::Error), 0);
}

TEST_F(AdsShippedGame, WhileTheInterstitialIsUpTheBackKeyClosesNothingAndADragMovesNoPicture) {
    Launch(1);
    LoadToShowAds* celebration = LoadToShowAds::Instance();
    ASSERT_NE(celebration, nullptr);
    ASSERT_TRUE(FindUntil([&] { return celebration->blockRaycast->enabled(); }, 20));
    auto* box = WaitingBox::Setup();
    ASSERT_NE(box, nullptr);
    world->Step();
    ASSERT_TRUE(box->gameObject()->activeInHierarchy());
    ASSERT_TRUE(world->RunUntil(Covered, 3));
    ASSERT_EQ(TopCover(), "Interstitial ad");
    RectTransform& picture = *spawner->CurrentLevel->content;
    const Vector3 before = picture.localPosition();
    input->PressKey(KeyCode::Escape);
    input->Drag({540, 1100}, {240, 800}, 10);
    input->Pinch({540, 960}, 200, 600, 10);
    world->RunFor(0.5);
    EXPECT_TRUE(box->gameObject()->activeInHierarchy()) << "the back key closes nothing under the ad";
    EXPECT_EQ(picture.localPosition(), before) << "the zoom view reads no touch under the ad";
    ASSERT_TRUE(world->RunUntil([] { return !Covered(); }, 5));
    input->PressKey(KeyCode::Escape);
    world->RunFor(1);
    EXPECT_FALSE(box->gameObject()->activeInHierarchy()) << "once the ad has gone, the back key works again";
}

TEST_F(AdsShippedGame, WhileAnAppOpenAdIsUpATapOnTheLevelListButtonGoesNowhere) {
    Launch(2);  // not a position that offers the rate dialog
    UIManager* hud = UIManager::Instance();
    ASSERT_TRUE(hud && hud->btnSelectLevel && hud->selectLevelPopUp);
    Application::SetPaused(true);
    world->Step();
    Application::SetPaused(false);
    ASSERT_TRUE(world->RunUntil(Covered, 1));
    ASSERT_EQ(TopCover(), "App-open ad");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "an app-open ad does not pause the game";
    Tap(hud->btnSelectLevel.Get());
    world->RunFor(0.5);
    EXPECT_TRUE(hud->btnSelectLevel->gameObject()->activeSelf()) << "the list did not open under the ad";
    ASSERT_TRUE(world->RunUntil([] { return !Covered(); }, 5));
    Tap(hud->btnSelectLevel.Get());
    world->RunFor(1);
    EXPECT_FALSE(hud->btnSelectLevel->gameObject()->activeSelf()) << "the list opens once the ad has gone";
}

// The bonus offer after level 5: its video plays, a tap on "No thanks" under the video goes
// nowhere, and the reward that follows unlocks the bonus level and goes to it.
TEST_F(AdsShippedGame, ATapOnNoThanksWhileTheUnlockVideoPlaysNeitherMovesOnNorDropsTheReward) {
    Launch(5);
    ASSERT_EQ(DataManager::CurrentLevel(), 5);
    bool winPanel = false;
    auto onWin = Bus::CallBackObserver::From([&winPanel](const std::any&) { winPanel = true; });
    Bus::Instance().AddObserver(ObserverName::SHOW_WIN_POPUP, onWin);
    const bool won = FindUntil([&] { return winPanel; }, 300);
    Bus::Instance().RemoveObserver(ObserverName::SHOW_WIN_POPUP, onWin);
    ASSERT_TRUE(won);
    ASSERT_TRUE(world->RunUntil([] { return !Covered(); }, 5));
    world->RunFor(1.5);
    UIManager* hud = UIManager::Instance();
    ASSERT_TRUE(hud && hud->winPopUp);
    Button* next = nullptr;
    for (Button* b : hud->winPopUp->gameObject()->GetComponentsInChildren<Button>())
        if (b->gameObject()->GetName() == "NextButton") next = b;
    ASSERT_NE(next, nullptr);
    Tap(next);
    GameObject* offerObject = UnlockLevelBonusBox::instance.Get();
    UnlockLevelBonusBox* offer = offerObject ? offerObject->GetComponent<UnlockLevelBonusBox>() : nullptr;
    ASSERT_TRUE(offer && offer->gameObject()->activeInHierarchy()) << "the next entry is a locked bonus level";
    world->RunFor(1);
    const int interstitials = sdk::AdMediation::Current().showsStarted(sdk::AdFormat::Interstitial);
    Tap(offer->btnUnlock.Get());
    ASSERT_TRUE(world->RunUntil(Covered, 1));
    ASSERT_EQ(TopCover(), "Rewarded video");
    Tap(offer->btnNoThank.Get());
    world->RunFor(0.5);
    EXPECT_EQ(DataManager::CurrentLevel(), 5) << "No thanks under the video did nothing";
    EXPECT_EQ(sdk::AdMediation::Current().showsStarted(sdk::AdFormat::Interstitial), interstitials)
        << "no interstitial was asked for under the video";
    ASSERT_TRUE(world->RunUntil([] { return DataManager::CurrentLevel() == 6; }, 6)) << "the reward unlocked it";
    const LevelBonusSaveData saved = DataManager::GetLevelBonusUnlockSave();
    ASSERT_EQ(saved.levelBonusUnlockedDatas.size(), 1u);
    EXPECT_EQ(saved.levelBonusUnlockedDatas[0].level, 1001);
}

}  // namespace
