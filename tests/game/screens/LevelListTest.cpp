// The level list's rows and tiles over a play order of the test's own: how many rows an order
// makes, the look of each tile state (also while a level before the frontier is replayed), and
// what a tap asks of the ad network and when it moves the position.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DataManager.h"
#include "game/screens/ParentSlotView.h"
#include "game/screens/SelectLevelPopUp.h"
#include "game/screens/SelectLevelSlot.h"
#include "game/services/FirebaseManager.h"
#include "sdk/analytics/AnalyticsService.h"
#include "tests/support/LevelEndScene.h"

using engine::GameObject;
using engine::testing::TestWorld;
using lumora_test::LevelEndScene;

namespace {

// Positions 1, 2: levels 1, 2; 3: bonus 1001; 4, 5: levels 3, 4; 6: bonus 1002.
const std::vector<int> kOrder = {1, 2, 1001, 3, 4, 1002};

// A tile with every layer shown and every graphic on, so that the row has to decide each one.
SelectLevelSlot* MakeTile() {
    // The button sits on the tile object itself; the images, the text and the four layers are
    // children of it.
    GameObject* go = GameObject::CreateUI("Tile");
    auto* tile = go->AddComponent<SelectLevelSlot>();
    tile->btnClick = go->AddComponent<engine::Button>();
    auto image = [go](const char* name) { return GameObject::CreateUI(name, go->transform())->AddComponent<engine::Image>(); };
    tile->icon = image("Icon");
    tile->grayBG = image("Grey");
    tile->iconAds = image("Ads");
    tile->uiShiny = image("Shine");
    tile->levelText = GameObject::CreateUI("Text", go->transform())->AddComponent<engine::Text>();
    tile->uINormal = GameObject::CreateUI("Normal", go->transform());
    tile->uICurrentLevel = GameObject::CreateUI("Current", go->transform());
    tile->uILock = GameObject::CreateUI("Lock", go->transform());
    tile->uILevelBonus = GameObject::CreateUI("Bonus", go->transform());
    return tile;
}

// Equality compares all seven flags, so a tile that shows one layer too many fails just as one
// that lacks a layer does.
struct Look {
    bool normal, current, lock, bonus, ads, text, grey;
    bool operator==(const Look&) const = default;
    friend void PrintTo(const Look& l, std::ostream* os) {
        *os << "normal " << l.normal << ", current " << l.current << ", lock " << l.lock << ", bonus " << l.bonus
            << ", ads " << l.ads << ", text " << l.text << ", grey " << l.grey;
    }
};

// The four layers are whole objects that are switched active or inactive, while the ads icon, the
// text and the grey background are components that are enabled or disabled. The values have to
// follow the order of the fields in Look, as they are all bools and a swap would still compile.
Look LookOf(const SelectLevelSlot& t) {
    return {t.uINormal->activeSelf(), t.uICurrentLevel->activeSelf(), t.uILock->activeSelf(),
            t.uILevelBonus->activeSelf(), t.iconAds->enabled(), t.levelText->enabled(), t.grayBG->enabled()};
}

// The flags read normal, current, lock, bonus, ads, text, grey. A locked level hides its text and
// turns grey, whereas a locked bonus keeps its text and shows the ads icon instead of the lock.
constexpr Look kUnlocked{true, false, false, false, false, true, false};
constexpr Look kCurrent{false, true, false, false, false, true, false};
constexpr Look kLocked{false, false, true, false, false, false, true};
constexpr Look kBonusLocked{false, false, false, true, true, true, false};
constexpr Look kBonusUnlocked{true, false, false, true, false, true, false};

struct TileLookCase {
    const char* name;
    int p, u;
    std::vector<int> unlocked;
    int position;  // of the tile
    Look look;
};

class TileLook : public ::testing::TestWithParam<TileLookCase> {};

TEST_P(TileLook, TheRowGivesEachTileTheLookOfItsState) {
    const TileLookCase& c = GetParam();
    TestWorld world;
    LevelEndScene scene(world, kOrder, c.p, c.u, c.unlocked);
    auto* row = GameObject::CreateUI("Row")->AddComponent<ParentSlotView>();
    SelectLevelSlot* tile = MakeTile();
    // One slot and one record are enough, since the row decides the look of each tile from the
    // record and the saved progress.
    row->selectLevelSlots = {tile};
    // Positions count from 1 and the vector from 0: position 3 reads kOrder[2], which is bonus
    // 1001.
    row->LoadData({*scene.catalogue->GetLevelDataObjectByID(kOrder[static_cast<size_t>(c.position - 1)])});
    EXPECT_EQ(LookOf(*tile), c.look);
    // The shine depends only on the level being a bonus, whether it is locked or not.
    EXPECT_EQ(tile->uiShiny->enabled(), c.look.bonus) << "bonus tiles shine";
}

// For normal levels the current position is checked first, so a current level beyond the frontier
// still looks current, and the frontier level looks merely unlocked while an earlier one is
// replayed. For bonus levels neither position nor frontier matters: 1001 stays locked at the
// player's own position, and 1002 is open at position 6 with the frontier at 1 once it is in the
// unlocked list.
INSTANTIATE_TEST_SUITE_P(
    LevelList, TileLook,
    ::testing::Values(TileLookCase{"BelowTheFrontier", 5, 5, {}, 2, kUnlocked},
                      TileLookCase{"TheFrontierWhileAnEarlierLevelIsReplayed", 2, 5, {}, 5, kUnlocked},
                      TileLookCase{"TheReplayedLevel", 2, 5, {}, 2, kCurrent},
                      TileLookCase{"BeyondTheFrontier", 2, 4, {}, 5, kLocked},
                      TileLookCase{"TheCurrentLevelBeyondTheFrontier", 5, 4, {}, 5, kCurrent},
                      TileLookCase{"ALockedBonus", 1, 2, {}, 3, kBonusLocked},
                      TileLookCase{"ALockedBonusAtThePosition", 3, 4, {}, 3, kBonusLocked},
                      TileLookCase{"AnUnlockedBonusAtThePosition", 3, 4, {1001}, 3, kBonusUnlocked},
                      TileLookCase{"AnUnlockedBonusBeyondTheFrontier", 1, 1, {1002}, 6, kBonusUnlocked}),
    [](const auto& info) { return std::string(info.param.name); });

struct RowCountCase {
    const char* name;
    int entries;
    int rows;
};

class RowCount : public ::testing::TestWithParam<RowCountCase> {};

// The count is the number of entries halved and rounded down: 40 and 41 entries both make 20 rows,
// 7 make 3, and a single entry makes none.
TEST_P(RowCount, TwoTilesARowAndAnOddLastEntryHasNone) {
    TestWorld world;
    std::vector<int> order;
    // The entries are plain levels numbered from 1; only how many there are matters here.
    for (int i = 1; i <= GetParam().entries; ++i) order.push_back(i);
    LevelEndScene scene(world, order, 1, 1);
    auto* view = GameObject::CreateUI("List")->AddComponent<engine::RecyclingListView>();
    auto* list = GameObject::CreateUI("Levels")->AddComponent<SelectLevelPopUp>();
    EXPECT_EQ(list->GetNumberOfCells(*view), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(LevelList, RowCount,
                         ::testing::Values(RowCountCase{"Forty", 40, 20}, RowCountCase{"FortyOne", 41, 20},
                                           RowCountCase{"Seven", 7, 3}, RowCountCase{"One", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TileTapCase {
    const char* name;
    int position;  // of the tile tapped; the player is at 2 with the frontier at 4
    std::vector<int> unlocked;
    // When false, the request is refused at once and no ad is on its way.
    bool accept;  // the network takes the request
    bool watched;  // the video's answer
    const char* event;
    const char* placement;
    int level;  // the level the ad is asked for
    // Where the player stands once the ad is over; it stays 2 if the tap led to nothing.
    int positionAfter;
    // Counts the bonus levels already unlocked at the start as well, so an open bonus that is
    // tapped leaves it at 1.
    size_t unlockedAfter;
};

class TileTap : public ::testing::TestWithParam<TileTapCase> {};

TEST_P(TileTap, ATapAsksForItsAdWithTheLevelNumberAndMovesOnlyOnceTheAdIsDone) {
    const TileTapCase& c = GetParam();
    TestWorld world;
    GameObject::Create("Firebase")->AddComponent<Quenby::FirebaseManager>()->isLoaded = true;
    // The bonus in third place makes numbers and positions differ: level 3 is at position 4, so
    // mixing up the two would be noticed.
    const std::vector<int> order = {1, 2, 1001, 3};
    LevelEndScene scene(world, order, 2, 4, c.unlocked);
    auto* ads = scene.InstallAds();
    ads->accept = c.accept;
    SelectLevelSlot* tile = MakeTile();
    // The tile is loaded directly, without a row, because only the tap is tested here.
    tile->LoadLevel(*scene.catalogue->GetLevelDataObjectByID(order[static_cast<size_t>(c.position - 1)]));
    engine::PointerEventData tap;
    tile->OnPointerClick(tap);

    // An assertion rather than an expectation, since the checks below rely on exactly this one
    // request having been made.
    ASSERT_EQ(ads->placements, std::vector<std::string>{c.placement});
    auto asked = sdk::analytics::AnalyticsService::Current().Events(c.event);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].parameters[0], (sdk::analytics::Parameter{"level", std::to_string(c.level)}))
        << "the level number, not the position";
    EXPECT_EQ(DataManager::CurrentLevel(), 2) << "nothing moves while the ad is up";
    // The placement tells the two kinds of ad apart: an unlock request is a rewarded video, the
    // other one an interstitial.
    const bool video = std::string(c.placement) == SelectLevelSlot::kPlacementUnlock;
    // After a refused video the button has to stay usable, or the player could never try again.
    EXPECT_EQ(tile->btnClick->interactable, !(video && c.accept)) << "locked only while a video is on its way";
    if (video && c.accept) {
        tile->OnPointerClick(tap);
        EXPECT_EQ(ads->placements.size(), 1u) << "a second tap while the video is on its way asks for nothing";
    }

    // An interstitial is over when it is closed, whatever the player did; a video ends with an
    // answer, and only a watched one unlocks the bonus and moves the player.
    if (auto closed = std::move(ads->pendingInterstitial)) closed();
    if (ads->pendingReward) ads->Reward(c.watched);
    EXPECT_EQ(DataManager::CurrentLevel(), c.positionAfter);
    EXPECT_EQ(DataManager::levelUnlockAmount(), 4) << "a tile never moves the frontier";
    EXPECT_EQ(DataManager::GetLevelBonusUnlockSave().levelBonusUnlockedDatas.size(), c.unlockedAfter);
    // However the ad ended, the tile can be tapped again.
    EXPECT_TRUE(tile->btnClick->interactable);
    scene.ads->selectedAdvertiser = nullptr;
}

// Followed through: tapping position 4 reports level 3 and ends at position 4. Watching the video
// for bonus 1001 moves the player from 2 to 3 and adds one unlocked bonus, while closing it early
// or being refused leaves the player at 2 with none.
INSTANTIATE_TEST_SUITE_P(
    LevelList, TileTap,
    ::testing::Values(
        TileTapCase{"ANormalLevel", 4, {}, true, false, "interstitial_show", "CLICK_SELECT_LEVEL", 3, 4, 0},
        TileTapCase{"AnUnlockedBonus", 3, {1001}, true, false, "interstitial_show", "CLICK_SELECT_LEVEL", 1001, 3, 1},
        TileTapCase{"ALockedBonusWatched", 3, {}, true, true, "rewarded_video_show", "CLICK_UNLOCK_LEVEL_BONUS", 1001, 3, 1},
        TileTapCase{"ALockedBonusClosedEarly", 3, {}, true, false, "rewarded_video_show", "CLICK_UNLOCK_LEVEL_BONUS", 1001, 2,
                    0},
        TileTapCase{"ALockedBonusRefused", 3, {}, false, false, "rewarded_video_show", "CLICK_UNLOCK_LEVEL_BONUS", 1001, 2,
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
