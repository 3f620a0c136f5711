// The shipped game scene through the level end and the level list, driven by taps on its own
// buttons and tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Advertisements.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "game/screens/LoadingBox.h"
#include "game/screens/ParentSlotView.h"
#include "game/screens/RateGameDialog.h"
#include "game/screens/SelectLevelPopUp.h"
#include "game/screens/SelectLevelSlot.h"
#include "game/screens/UIManager.h"
#include "game/screens/WinPopUp.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/AnalyticsService.h"
#include "tests/support/ConsentAnswered.h"
#include "tests/support/RateAnswered.h"

using namespace engine;
using Bus = YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

namespace {

// Runs the shipped game scene at 0.05 s a step. Launch writes the save data and starts the game,
// Tap clicks real controls, and WaitForLevel follows a level change. The tests speak of positions
// in the play order, which differ from level ids: position 6 is a bonus level with id 1001, so
// position 8 holds id 7.
class ShippedLevelEnd : public ::testing::Test {
protected:
    void TearDown() override {
        ContentFolder::Set({});
    }

    // Launches at the frontier `frontier`, with `unlocked` saved as unlocked bonus levels, and
    // waits until the level is in place and the loading box of the launch would have finished.
    // A player who has rated already, unless `rateOffer`: the shipped positions 3, 8 and 15 would
    // put the offer over the level.
    void Launch(int frontier, const std::string& unlockedJson = {}, bool rateOffer = false) {
        // Everything the game reads from its saves is written before the hooks and the first scene
        // run, as after an earlier session. Empty JSON leaves the bonus save untouched.
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
        DataManager::SetLevelUnlockAmount(frontier);
        if (!rateOffer) lumora_test::AnswerRateOffer();
        if (!unlockedJson.empty()) PlayerPrefs::SetString(DataManager::LevelBonusUnlockedKey, unlockedJson);
        lumora_test::AnswerConsent();
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
        ASSERT_TRUE(world.RunUntil([] { return !LevelManager::itemFinds.empty(); }, 10));
        // Without a facade in the scenes, the one the game makes on demand (ads off), made here so
        // that no earlier test decides.
        if (!Object::FindObjectOfType<Quenby::Ads::Advertisements>()) {
            auto* ads = GameObject::Create("Advertisements")->AddComponent<Quenby::Ads::Advertisements>();
            // Next, Restart and a tile reload the game scene, which would otherwise take this
            // object with it.
            Object::DontDestroyOnLoad(ads->gameObject());
        }
        WaitForLevel();
    }
    // Listens for the level's own report, so it has to be called before that report is sent; a
    // level already in place would make it time out after 15 s. The extra 1.5 s let the loading
    // box finish, since that comes only after the report.
    void WaitForLevel() {
        bool loaded = false;
        auto onLoaded = Bus::CallBackObserver::From([&loaded](const std::any&) { loaded = true; });
        Bus::Instance().AddObserver(ObserverName::LOAD_LEVEL_COMPLETE, onLoaded);
        // EXPECT and not ASSERT: an early return would leave an observer on the bus that still
        // points at the local flag.
        EXPECT_TRUE(world.RunUntil([&loaded] { return loaded; }, 15)) << "the level reports it is in place";
        Bus::Instance().RemoveObserver(ObserverName::LOAD_LEVEL_COMPLETE, onLoaded);
        world.RunFor(1.5);
    }
    // Corners 0 and 2 are opposite, so their mean is the centre whatever the pivot: (100, 200) and
    // (300, 260) give (200, 230). With an event camera that point is projected to the screen;
    // without one, it is already in screen units. The component must sit on a RectTransform.
    static Vector2 ScreenPoint(Component* c) {
        auto* rect = dynamic_cast<RectTransform*>(c->transform());
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        Vector3 world = (corners[0] + corners[2]) * 0.5f;
        Canvas* canvas = c->GetComponentInParent<Canvas>();
        Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
        return camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
    }
    // Aims at where the control is now, so a sliding or popping one must have settled first. The
    // two frames let the click and what it triggers run.
    void Tap(Component* c) {
        input.Tap(ScreenPoint(c));
        world.StepFrames(2);
    }
    // Taps the pick-item button, which finds the items one by one, until the win panel opens.
    void WinWithThePickItemButton() {
        auto* spawner = Object::FindObjectOfType<SpawnLevelManager>();
        ASSERT_TRUE(spawner && spawner->buttonPickItem);
        bool winPanel = false;
        auto onWin = Bus::CallBackObserver::From([&winPanel](const std::any&) { winPanel = true; });
        Bus::Instance().AddObserver(ObserverName::SHOW_WIN_POPUP, onWin);
        // The condition also does the work: while an item is left it taps the button and runs the
        // world 0.6 s, so time passes inside the check as well. When none is left, it only waits
        // for the win report.
        const bool won = world.RunUntil(
            [&] {
                if (!spawner->CurrentLevel || spawner->CurrentLevel->GetItemNeedFind() == nullptr) return winPanel;
                Tap(spawner->buttonPickItem.Get());
                world.RunFor(0.6);
                return winPanel;
            },
            120);
        // Removed before the assertion, which may return while the observer still points at
        // winPanel.
        Bus::Instance().RemoveObserver(ObserverName::SHOW_WIN_POPUP, onWin);
        ASSERT_TRUE(won) << "the win panel opens";
    }
    static Button* ChildButton(Component* root, const std::string& name) {
        for (Button* b : root->gameObject()->GetComponentsInChildren<Button>())
            if (b->gameObject()->GetName() == name) return b;
        return nullptr;
    }
    // position counts from 1 and the play order from 0, so position 12 reads entry 11. It must lie
    // within the play order. Tiles not active in the hierarchy are passed over, so the callers
    // open the list first.
    static SelectLevelSlot* TileAt(int position) {
        for (auto* tile : Object::FindObjectsOfType<SelectLevelSlot>())
            if (tile->gameObject()->activeInHierarchy() && tile->levelId == FirebaseRemoteConfigManager::PlayOrder()[position - 1])
                return tile;
        return nullptr;
    }

    engine::testing::TestWorld world{0.05};
    engine::testing::TestInput input{world};
};

TEST_F(ShippedLevelEnd, NextOnTheWinPanelLoadsTheNextLevelUnderTheLoadingBox) {
    Launch(2);
    ASSERT_EQ(DataManager::CurrentLevel(), 2);
    // An ASSERT inside the helper leaves only the helper; this wrapper makes its failure stop the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(WinWithThePickItemButton());
    UIManager* hud = UIManager::Instance();
    ASSERT_TRUE(hud && hud->winPopUp);
    EXPECT_TRUE(hud->winPopUp->gameObject()->activeSelf());
    EXPECT_FALSE(hud->btnHint->gameObject()->activeSelf());
    EXPECT_EQ(DataManager::levelUnlockAmount(), 3);
    for (auto& animation : hud->winPopUp->panelAnimations) EXPECT_TRUE(animation->tween().IsPlaying());

    Button* next = nullptr;
    for (Button* b : hud->winPopUp->gameObject()->GetComponentsInChildren<Button>())
        if (b->gameObject()->GetName() == "NextButton") next = b;
    ASSERT_NE(next, nullptr);
    // A Ref turns false when its object is destroyed, so it can tell later whether this very box
    // is gone. A raw pointer could not.
    Ref<LoadingBox> box = hud->loadingBox;
    // The id is kept, not the pointer: the reload destroys this HUD, and a new one could even get
    // the same address.
    const int hudId = hud->GetInstanceID();
    Tap(next);
    ASSERT_TRUE(box) << "the box survives the reload";
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(DataManager::CurrentLevel(), 3);
    ASSERT_NE(UIManager::Instance(), nullptr);
    EXPECT_NE(UIManager::Instance()->GetInstanceID(), hudId) << "the game scene was loaded again";
    // Must stay shorter than the level's load, as the next wait has to be listening when the level
    // reports.
    world.RunFor(2);
    EXPECT_TRUE(box) << "still covering while the level loads";
    WaitForLevel();
    EXPECT_FALSE(box) << "finished once the new level is in place";
    // Only the new scene's own box is left, hidden, waiting for the next level change.
    std::vector<LoadingBox*> boxes = Object::FindObjectsOfType<LoadingBox>(true);
    // The search takes in inactive objects, so one box in all means the old one is really gone and
    // not just hidden.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
}

TEST_F(ShippedLevelEnd, TheLevelListShowsEachTilesStateAndATileUnlocksABonusLevel) {
    // Frontier on position 8 (id 7); the first bonus (position 6) unlocked, the second not.
    Launch(8, R"({"levelBonusUnlockedDatas":[{"level":1001,"id":1001,"bonusLevel":true,"levelTitle":"Bonus Level 1","url":"","urlIOS":""}],"levelBonusComplete":[]})");
    ASSERT_EQ(DataManager::CurrentLevel(), 8);
    UIManager* hud = UIManager::Instance();
    ASSERT_TRUE(hud && hud->btnSelectLevel && hud->selectLevelPopUp);
    Tap(hud->btnSelectLevel.Get());
    world.RunFor(1);
    EXPECT_FALSE(hud->btnSelectLevel->gameObject()->activeSelf()) << "the open button hides while the list is open";

    std::vector<std::string> rows;
    for (auto* row : Object::FindObjectsOfType<ParentSlotView>())
        if (row->gameObject()->activeInHierarchy()) rows.push_back(row->gameObject()->GetName());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Cell 0 to 1"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Cell 6 to 7"), rows.end());

    // A null text means the label is not compared. The flags follow the tile's parts in the order
    // the loop checks them.
    struct Look {
        int position;
        const char* text;
        bool normal, current, lock, bonus, ads, textShown, grey;
    };
    // With the frontier at 8, positions 1 and 7 are done, 8 is current and 9 is locked, its label
    // hidden. Position 6 is an unlocked bonus and looks normal with the bonus mark; 12 is a bonus
    // still closed and shows the ad icon in place of the lock.
    const Look looks[] = {
        {1, "Level 1", true, false, false, false, false, true, false},
        {6, "Playroom", true, false, false, true, false, true, false},
        {7, "Level 6", true, false, false, false, false, true, false},
        {8, "Level 7", false, true, false, false, false, true, false},
        {9, nullptr, false, false, true, false, false, false, true},
        {12, "Clockmaker's Bench", false, false, false, true, true, true, false},
    };
    for (const Look& l : looks) {
        // Names the position in any failure below, which otherwise points at the same line for all
        // six rows.
        SCOPED_TRACE("position " + std::to_string(l.position));
        SelectLevelSlot* tile = TileAt(l.position);
        ASSERT_NE(tile, nullptr);
        if (l.text) {
            EXPECT_EQ(tile->levelText->text(), l.text);
        }
        // Every tile shows a thumbnail of its level's own picture.
        ASSERT_TRUE(tile->icon && tile->icon->sprite);
        EXPECT_EQ(tile->icon->sprite->GetName(), "thumb/level" + std::to_string(tile->level));
        EXPECT_EQ(tile->uINormal->activeSelf(), l.normal);
        EXPECT_EQ(tile->uICurrentLevel->activeSelf(), l.current);
        EXPECT_EQ(tile->uILock->activeSelf(), l.lock);
        EXPECT_EQ(tile->uILevelBonus->activeSelf(), l.bonus);
        EXPECT_EQ(tile->iconAds->enabled(), l.ads);
        EXPECT_EQ(tile->levelText->enabled(), l.textShown);
        EXPECT_EQ(tile->grayBG->enabled(), l.grey);
    }

    // A locked normal tile leads nowhere.
    Tap(TileAt(9));
    world.RunFor(0.5);
    EXPECT_EQ(DataManager::CurrentLevel(), 8);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "9"));

    // The locked bonus tile plays the shipped video (about 3 s) and goes to it.
    Tap(TileAt(12));
    EXPECT_TRUE(world.RunUntil([] { return DataManager::CurrentLevel() == 12; }, 10));
    // The bonus at 12 lies beyond the frontier, and playing it must not unlock positions 9 to 11.
    EXPECT_EQ(DataManager::levelUnlockAmount(), 8) << "the frontier stays";
    const LevelBonusSaveData saved = DataManager::GetLevelBonusUnlockSave();
    ASSERT_EQ(saved.levelBonusUnlockedDatas.size(), 2u);
    EXPECT_EQ(saved.levelBonusUnlockedDatas.back().level, 1002);
    WaitForLevel();
    auto* spawner = Object::FindObjectOfType<SpawnLevelManager>();
    ASSERT_TRUE(spawner && spawner->CurrentLevel);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Level1002"));
    EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
}

TEST_F(ShippedLevelEnd, LaunchingAtARatePositionKeepsTheRateOfferUpOnceTheLoadingSceneHasGone) {
    // The third argument leaves the rate offer unanswered, so position 3 can raise it.
    Launch(3, {}, true);
    ASSERT_EQ(DataManager::CurrentLevel(), 3);
    EXPECT_FALSE(SceneManager::GetSceneByName("Preload").IsValid()) << "the loading scene has gone";
    ASSERT_TRUE(Quenby::RateGameDialog::instance) << "the offer outlives the loading scene";
    EXPECT_TRUE(Quenby::RateGameDialog::instance->activeInHierarchy());
    // An object that belonged to the loading scene would have been destroyed with it, so the offer
    // has to live in the game scene.
    EXPECT_EQ(Quenby::RateGameDialog::instance->scene(), SceneManager::GetSceneByName("Main").Data());
    // It answers a tap: maybe later closes it and nothing is stored.
    auto* dialog = Quenby::RateGameDialog::instance->GetComponent<Quenby::RateGameDialog>();
    Button* later = nullptr;
    for (Button* b : dialog->gameObject()->GetComponentsInChildren<Button>())
        if (b->gameObject()->GetName() == "MaybeLaterButton") later = b;
    ASSERT_NE(later, nullptr);
    Tap(later);
    EXPECT_FALSE(Quenby::RateGameDialog::instance->activeInHierarchy());
    EXPECT_TRUE(Quenby::RateGameDialog::CanShowRate());
}

TEST_F(ShippedLevelEnd, ClosingTheListBringsBackItsButtonOnceItHasSlidOutAndScrollsToThePositionsRow) {
    Launch(8);
    UIManager* hud = UIManager::Instance();
    ASSERT_TRUE(hud && hud->btnSelectLevel && hud->selectLevelPopUp);
    SelectLevelPopUp* list = hud->selectLevelPopUp.Get();
    ASSERT_TRUE(list->scrollRect && list->animOpen);
    Tap(hud->btnSelectLevel.Get());
    world.RunFor(1);
    ASSERT_FALSE(hud->btnSelectLevel->gameObject()->activeSelf());
    // The list does not open at the player's row; closing is what scrolls it there.
    EXPECT_NE(list->scrollRect->anchoredPosition().y, list->ScrollYFor(8)) << "opened at the top";
    Button* close = ChildButton(list, "CloseButton");
    ASSERT_NE(close, nullptr);
    Tap(close);
    EXPECT_FALSE(hud->btnSelectLevel->gameObject()->activeSelf()) << "not while it slides out";
    ASSERT_TRUE(world.RunUntil([hud] { return hud->btnSelectLevel->gameObject()->activeSelf(); }, list->animOpen->duration + 0.2))
        << "the open button comes back";
    // Row 4 holds positions 7 and 8: three rows and three and a half spacings above it.
    EXPECT_FLOAT_EQ(list->scrollRect->anchoredPosition().y, 3 * 280 + 3.5f * 20);
}

TEST(SelectLevelPopUp, TheListScrollsBackToTheRowOfThePosition) {
    engine::testing::TestWorld world;
    GameObject* go = GameObject::Create("Content");
    go->AddComponent<RectTransform>();
    auto* grid = go->AddComponent<GridLayoutGroup>();
    grid->cellSize = {460, 280};
    grid->spacing = {40, 20};
    auto* list = GameObject::Create("List")->AddComponent<SelectLevelPopUp>();
    // The list gets only this rect; the cell height of 280 and the spacing of 20 come from the
    // grid on the same object.
    list->scrollRect = go->GetComponent<RectTransform>();
    // With two tiles a row, these values fit (p - 1) * 10 for the spacing plus 280 for each full
    // row above p. For p = 8 that is 70 + 3 * 280 = 910.
    EXPECT_FLOAT_EQ(list->ScrollYFor(1), 0);
    EXPECT_FLOAT_EQ(list->ScrollYFor(2), 10);
    EXPECT_FLOAT_EQ(list->ScrollYFor(3), 20 + 280);
    EXPECT_FLOAT_EQ(list->ScrollYFor(8), 70 + 3 * 280);
}

}  // namespace

namespace {

// The ways to change the level that are tried here, each asking for an interstitial first.
enum class Change { Next, Restart, ListTile };

struct AdChangeCase {
    const char* name;
    Change change;
    const char* placement;
    int positionAfter;  // launched at the frontier 4
};

// ShippedLevelEnd already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ShippedAdChange : public ShippedLevelEnd, public ::testing::WithParamInterface<AdChangeCase> {};

// The shipped ad facade over the simulated networks: the interstitial of each level change is
// really shown, and the level stays until it has closed.
TEST_P(ShippedAdChange, TheLevelChangesOnlyOnceTheShippedInterstitialHasClosed) {
    const AdChangeCase& c = GetParam();
    Launch(4);
    ASSERT_EQ(DataManager::CurrentLevel(), 4);
    UIManager* hud = UIManager::Instance();
    ASSERT_TRUE(hud && hud->winPopUp && hud->btnSelectLevel && hud->btnSetting && hud->btnHint);
    Button* control = nullptr;
    // A tile needs no win: the list can be opened from the running level. The panel's buttons are
    // reached only through a win.
    if (c.change == Change::ListTile) {
        Tap(hud->btnSelectLevel.Get());
        world.RunFor(1);
        SelectLevelSlot* tile = TileAt(c.positionAfter);
        ASSERT_NE(tile, nullptr);
        control = tile->btnClick.Get();
    } else {
        ASSERT_NO_FATAL_FAILURE(WinWithThePickItemButton());
        world.RunFor(1);  // the panel's buttons pop in
        EXPECT_FALSE(hud->btnHint->gameObject()->activeSelf());
        EXPECT_FALSE(hud->btnSelectLevel->gameObject()->activeSelf());
        EXPECT_FALSE(hud->btnSetting->gameObject()->activeSelf()) << "the HUD's buttons all go at the win";
        control = ChildButton(hud->winPopUp.Get(), c.change == Change::Next ? "NextButton" : "RestartButton");
        // The win's own celebration ad has just been shown: the player waits out the capping time.
        world.RunFor(FirebaseRemoteConfigManager::interstitialCappingTime + 1);
    }
    ASSERT_NE(control, nullptr);
    const int hudId = hud->GetInstanceID();
    Ref<LoadingBox> box = hud->loadingBox;
    Tap(control);
    ASSERT_TRUE(world.RunUntil([] { return sdk::AdMediation::Current().fullscreenShowing(); }, 5))
        << "the shipped interstitial shows";
    // Goes frame by frame, so that each frame of the ad is checked for a level, scene or box that
    // moved too early.
    while (sdk::AdMediation::Current().fullscreenShowing()) {
        ASSERT_EQ(DataManager::CurrentLevel(), 4) << "nothing moves while the ad is up";
        ASSERT_TRUE(UIManager::Instance() && UIManager::Instance()->GetInstanceID() == hudId) << "no reload yet";
        ASSERT_FALSE(box && box->gameObject()->activeSelf()) << "no loading box yet";
        world.Step();
    }
    EXPECT_TRUE(world.RunUntil(
        [&] {
            UIManager* now = UIManager::Instance();
            // There may be no HUD for a moment during the reload. The id decides, since Restart
            // stays on position 4.
            return now && now->GetInstanceID() != hudId;
        },
        5))
        << "the game scene is loaded again once the ad has closed";
    EXPECT_EQ(DataManager::CurrentLevel(), c.positionAfter);
    const auto shown = sdk::analytics::AnalyticsService::Current().Events("interstitial_show");
    ASSERT_FALSE(shown.empty());
    // The win's celebration ad may have left an event too, so only the last one is compared; its
    // last parameter has to be the placement.
    EXPECT_EQ(shown.back().parameters.back(), (sdk::analytics::Parameter{"placement", std::string(c.placement)}));
    EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(LevelEnd, ShippedAdChange,
                         ::testing::Values(AdChangeCase{"Next", Change::Next, "CLICK_NEXT_LEVEL", 5},
                                           AdChangeCase{"Restart", Change::Restart, "CLICK_RESTART", 4},
                                           AdChangeCase{"ATileOfTheList", Change::ListTile, "CLICK_SELECT_LEVEL", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// reloads is separate from position because tapping the current tile keeps position 8 and yet
// loads the scene again, while the locked tile 10 also keeps it and loads nothing.
struct TileCase {
    const char* name;
    int tile;      // position tapped
    int position;  // the position afterwards
    bool reloads;
};

class ShippedTileTap : public ShippedLevelEnd, public ::testing::WithParamInterface<TileCase> {};

TEST_P(ShippedTileTap, ATappedTileGoesToItsLevelThroughAnInterstitial) {
    const TileCase& c = GetParam();
    Launch(8, R"({"levelBonusUnlockedDatas":[{"level":1001,"id":1001,"bonusLevel":true,"levelTitle":"Bonus Level 1","url":"","urlIOS":""}],"levelBonusComplete":[]})");
    UIManager* hud = UIManager::Instance();
    ASSERT_TRUE(hud && hud->btnSelectLevel);
    const int hudId = hud->GetInstanceID();
    Tap(hud->btnSelectLevel.Get());
    world.RunFor(1);
    SelectLevelSlot* tile = TileAt(c.tile);
    ASSERT_NE(tile, nullptr);
    Tap(tile);
    // Through the shipped interstitial, which closes a few seconds later.
    EXPECT_TRUE(world.RunUntil(
        [&c, hudId] {
            UIManager* now = UIManager::Instance();
            // For the current tile the position is right from the start, so the wait also asks for
            // a new HUD when a reload is due.
            return DataManager::CurrentLevel() == c.position && (!c.reloads || (now && now->GetInstanceID() != hudId));
        },
        10));
    EXPECT_EQ(DataManager::levelUnlockAmount(), 8);
    ASSERT_NE(UIManager::Instance(), nullptr);
    EXPECT_EQ(UIManager::Instance()->GetInstanceID() != hudId, c.reloads);
}

INSTANTIATE_TEST_SUITE_P(LevelList, ShippedTileTap,
                         ::testing::Values(TileCase{"UnlockedNormal", 3, 3, true}, TileCase{"UnlockedBonus", 6, 6, true},
                                           TileCase{"Current", 8, 8, true}, TileCase{"LockedNormal", 10, 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
