/*
 * Tests LevelManager in two ways: with the shipped level templates as content, and with the find
 * loop on a small built scene. The template tests load through Addressables, check what each
 * template must hold, and place one under a zoom view to see an item become tappable. The
 * find-loop tests set the saved progress first, then build the level and step the world once so
 * that it starts; most finds are then reported through Observer and not played out by taps.
 * HeldAds stands in for an ad network and controls when a request closes.
 */
#include "game/gameplay/LevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/Addressables.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/MultiTouchScrollRect.h"
#include "game/gameplay/Vistrel.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Random.h"
#include "game/ads/Advertisements.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/ItemFindSlot.h"
#include "game/gameplay/ZoomHand.h"
#include "tests/support/FindLoopScene.h"
#include "tests/support/UiFixture.h"
#include "tests/support/CaseName.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Levels 1 to 35 and then bonus levels 1001 to 1005, 40 in all. They are listed by number, which
// is not the order in which they are played.
std::vector<int> PlayOrderIds() {
    std::vector<int> ids;
    for (int i = 1; i <= 35; ++i) ids.push_back(i);
    for (int i = 1001; i <= 1005; ++i) ids.push_back(i);
    return ids;
}

// The game's own content folder, with the generated level templates.
class ShippedLevels : public ::testing::Test {
protected:
    ShippedLevels() {
        // The folder setting is static, so the destructor resets it. world is a member, so it
        // already exists here and still exists during that reset.
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
    }
    ~ShippedLevels() override {
        ContentFolder::Set({});
    }
    TestWorld world;

    GameObject* Load(int number, AsyncOperationHandle& handle) {
        handle = Addressables::LoadAssetAsync("Level " + std::to_string(number));
        // One step is given for the load to complete. A handle that failed or is still pending
        // gives nullptr, and the caller keeps the handle so that it can release it.
        world.Step();
        return handle.Status() == AsyncOperationStatus::Succeeded ? handle.Result() : nullptr;
    }
};

TEST_F(ShippedLevels, EveryLevelOfThePlayOrderHasATemplateTheViewCanZoom) {
    for (int number : PlayOrderIds()) {
        SCOPED_TRACE("Level " + std::to_string(number));
        AsyncOperationHandle handle;
        GameObject* level = Load(number, handle);
        ASSERT_NE(level, nullptr);
        auto* manager = level->GetComponent<LevelManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->content);
        ASSERT_TRUE(manager->viewTranform);
        EXPECT_GE(manager->zoomMaxValue, 2);
        // The find loop's widgets: the slot bar with its template, the title and the progress.
        EXPECT_EQ(manager->isLevelBonus, number > 1000);
        ASSERT_TRUE(manager->slot);
        // The pattern slot is inactive, so it does not show in the bar beside the level's own
        // slots.
        EXPECT_FALSE(manager->slot->gameObject()->activeSelf());
        EXPECT_TRUE(manager->slot->icon && manager->slot->border && manager->slot->bordertTick);
        ASSERT_TRUE(manager->itemSlots && manager->itemSlotParent);
        EXPECT_NE(manager->itemSlots->GetComponentInChildren<ScrollRect>(), nullptr);
        EXPECT_TRUE(manager->itemSlotParent->transform()->IsChildOf(manager->itemSlots->transform()));
        EXPECT_TRUE(manager->levelTile && manager->itemFillAmountText && manager->itemFillImage);
        EXPECT_TRUE(manager->content->transform()->IsChildOf(manager->viewTranform.Get()));
        const Vector2 size = manager->content->sizeDelta();
        EXPECT_GE(size.x, 2000);
        EXPECT_GE(size.y, 2000);

        // The argument true includes inactive items, which must meet the same rules.
        std::vector<ItemFind*> items = manager->content->gameObject()->GetComponentsInChildren<ItemFind>(true);
        EXPECT_GE(items.size(), 5u);
        for (ItemFind* item : items) {
            EXPECT_EQ(item->transform()->parent(), manager->content->transform()) << "items sit directly under the picture";
            ASSERT_NE(item->GetComponent<Button>(), nullptr);
            // Exactly one click handler is saved with the template; with none, the button would
            // have nothing to call.
            EXPECT_EQ(item->GetComponent<Button>()->onClick.GetPersistentEventCount(), 1);
            EXPECT_NE(item->IconItem(), nullptr);
            // Reachable within the level's own maximum zoom.
            EXPECT_LE(item->zoomValueAllowSeeItem / 3, static_cast<float>(manager->zoomMaxValue));
        }
        // Smaller items ask for more zoom.
        std::sort(items.begin(), items.end(), [](ItemFind* a, ItemFind* b) {
            return a->GetComponent<RectTransform>()->sizeDelta().x < b->GetComponent<RectTransform>()->sizeDelta().x;
        });
        // After sorting by width from small to large, neighbours are compared: the narrower item
        // must ask for at least as much zoom as the wider one. Equal values pass.
        for (size_t i = 1; i < items.size(); ++i)
            EXPECT_GE(items[i - 1]->zoomValueAllowSeeItem, items[i]->zoomValueAllowSeeItem);

        // What the picture is filled with never takes a tap meant for an item behind it: an image
        // on the picture takes none, or is one tapped without penalty.
        int objects = 0;
        for (Image* image : manager->content->gameObject()->GetComponentsInChildren<Image>(true)) {
            // The search also returns the image of the picture object itself, which is not
            // something placed on it.
            if (image->gameObject() == manager->content->gameObject()) continue;
            ++objects;
            EXPECT_TRUE(!image->raycastTarget || image->gameObject()->CompareTag("BlockRaycast")) << image->gameObject()->GetName();
        }
        EXPECT_GE(objects, 1);
        handle.Release();
    }
    // Counted after all 40 levels, so a single error or warning from any of the loads fails the
    // test.
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0);
}

TEST_F(ShippedLevels, PlacedLevelIsGatedByZoomAndClearsItsItemsWhenDestroyed) {
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    RectTransform* scrollObject = lumora_test::MakeRect(canvas->transform(), "ScrollView", {0, 0}, {1080, 1920});
    auto* pan = scrollObject->gameObject()->AddComponent<MultiTouchScrollRect>();
    auto* view = scrollObject->gameObject()->AddComponent<Vistrel>();
    // The zoom view stays off until the pan and the zoom bounds below are set from the level.
    view->SetEnabled(false);

    AsyncOperationHandle handle;
    GameObject* level = Load(7, handle);
    ASSERT_NE(level, nullptr);
    GameObject* placed = Object::Instantiate(level, scrollObject);
    auto* manager = placed->GetComponent<LevelManager>();
    ASSERT_NE(manager, nullptr);
    // Only the zoom gating is looked at here; the level's own play needs the whole game scene.
    manager->SetEnabled(false);
    const size_t itemCount = manager->content->gameObject()->GetComponentsInChildren<ItemFind>().size();
    // itemFinds is a static list of live items. Its size matches the placed copy alone, so the
    // loaded template adds none of its own.
    EXPECT_EQ(LevelManager::itemFinds.size(), itemCount);

    pan->content = manager->content;
    pan->viewport = manager->viewTranform;
    // Only the upper bound comes from the level; the lower bound of the view is kept.
    view->minMaxZoom = {view->minMaxZoom.min, static_cast<float>(manager->zoomMaxValue)};
    view->SetEnabled(true);
    world.Step();

    // Picks the item that asks for the most zoom.
    ItemFind* smallest = nullptr;
    for (const Ref<ItemFind>& item : LevelManager::itemFinds)
        if (!smallest || item->zoomValueAllowSeeItem > smallest->zoomValueAllowSeeItem) smallest = item.Get();
    ASSERT_NE(smallest, nullptr);
    // An item opens at a third of its zoomValueAllowSeeItem: a value of 9 would need zoom 3, and
    // the level's zoomMaxValue must reach that far.
    const float threshold = smallest->zoomValueAllowSeeItem / 3;
    // With a limit of 1 or less, the step just below it would fall under zoom 1.
    ASSERT_GT(threshold, 1.0f);

    // Target and current zoom are set together so that the view has nothing left to ease while the
    // frames run. At 0.01 under the limit the button is off and exactly at the limit it is on, so
    // the limit itself counts as enough.
    view->SetTargetZoom(threshold - 0.01f);
    view->SetCurrentZoom(threshold - 0.01f);
    world.StepFrames(2);
    EXPECT_FALSE(smallest->button->interactable);
    view->SetTargetZoom(threshold);
    view->SetCurrentZoom(threshold);
    world.StepFrames(2);
    EXPECT_TRUE(smallest->button->interactable);

    Object::Destroy(placed);
    world.Step();
    // The list is static and outlives the level, so destroying the copy must take its items out,
    // or they would mix with those of the next level.
    EXPECT_TRUE(LevelManager::itemFinds.empty());
    world.Step();
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

// A wrapper that is always ready and holds each request until the test closes it.
class HeldAds : public MonoBehaviour, public Quenby::Ads::ICustomAds {
    LUMORA_OBJECT(HeldAds, MonoBehaviour)
public:
    // What IsInterstitialAvailable reports. ShowInterstitial does not look at it and accepts a
    // request either way.
    bool available = false;
    bool closeAtOnce = true;
    // Close callbacks not yet called; filled only while closeAtOnce is false.
    std::vector<std::function<void()>> pending;
    std::vector<std::string> placements;

    bool IsInterstitialAvailable() override { return available; }
    bool ShowInterstitial(std::function<void()> closed, const std::string& placement, bool, bool) override {
        placements.push_back(placement);
        // In this mode the callback runs inside ShowInterstitial, before the caller gets true
        // back.
        if (closeAtOnce) closed();
        else pending.push_back(std::move(closed));
        return true;
    }
};
LUMORA_DEFINE_TYPE(HeldAds, "Tests.HeldAds") {}

class FindLoopTest : public ::testing::Test {
protected:
    TestWorld world;
    // The scene takes world in its initializer, so world must be declared before it.
    lumora_test::FindLoopScene scene{world};

    // The landing of item i's particle, as the item reports it.
    void Land(int i) {
        // wasFound is set before the notice so that listeners already see the item as found.
        scene.items[i]->wasFound = true;
        Observer::Instance().Notify(ObserverName::COMPLETE_FIND_ONE_ITEM, scene.items[i]);
    }
    // Gives raw pointers in slot order, which compare directly with scene.items.
    std::vector<ItemFind*> OrderOfSlots() const {
        std::vector<ItemFind*> order;
        for (const auto& item : scene.level->randomItems) order.push_back(item.Get());
        return order;
    }
};

struct CadenceCase {
    int items;
    // The held request closes after this find (0: every request closes at once).
    int closeAfterFind;
    // Finds, counted from 1, at which a request must go out.
    std::vector<int> requestsAtFind;
};

void PrintTo(const CadenceCase& c, std::ostream* os) { *os << c.items << " items close after " << c.closeAfterFind; }

class AdCadence : public FindLoopTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(AdCadence, EverySecondFindSinceTheLastCloseAsksOnceAndTheWinningFindNever) {
    const CadenceCase c = GetParam();
    scene.SetProgress(4, 4);
    auto* ads = GameObject::Create("Advertisements")->AddComponent<Quenby::Ads::Advertisements>();
    ads->enableAds = true;
    auto* wrapper = ads->gameObject()->AddComponent<HeldAds>();
    wrapper->closeAtOnce = c.closeAfterFind == 0;
    ads->selectedAdvertiser = wrapper;
    scene.BuildLevel(c.items);
    world.Step();

    std::vector<int> requests;
    for (int find = 1; find <= c.items; ++find) {
        const size_t before = wrapper->placements.size();
        Land(find - 1);
        if (wrapper->placements.size() > before) requests.push_back(find);
        // find starts at 1, so a closeAfterFind of 0 never enters this branch.
        if (find == c.closeAfterFind) {
            ASSERT_EQ(wrapper->pending.size(), 1u);
            EXPECT_TRUE(scene.level->isShowAds);
            // Closing the held request clears isShowAds and restarts the count. With 7 items, find
            // 2 asks, finds 3 and 4 are held back, the close sets the count to 0, and find 6 asks
            // again.
            wrapper->pending.front()();
            wrapper->pending.clear();
            EXPECT_FALSE(scene.level->isShowAds);
            EXPECT_EQ(scene.level->itemFindAmount, 0);
        }
    }
    EXPECT_EQ(requests, c.requestsAtFind);
    for (const std::string& placement : wrapper->placements) EXPECT_EQ(placement, "CLICK_FIND_2_ITEM");
    // The log line goes with the close, not with the request. In the held case two requests go out
    // and only the first is closed, so 2 - 1 = 1 line is expected.
    EXPECT_EQ(world.log().Count(LogLevel::Info, "Show Ads inter"), static_cast<int>(requests.size()) - (c.closeAfterFind ? 1 : 0));
    EXPECT_TRUE(scene.level->won);
    // Dropped before the world and the wrapper's object go away.
    ads->selectedAdvertiser = nullptr;
}

// With 2 items the second find also wins the level and asks for nothing; with 5, finds 2 and 4 ask
// and the fifth wins.
INSTANTIATE_TEST_SUITE_P(LevelManager, AdCadence,
                         ::testing::Values(CadenceCase{1, 0, {}}, CadenceCase{2, 0, {}}, CadenceCase{5, 0, {2, 4}},
                                           // Pending at the 3rd and 4th finds; closed after the 4th.
                                           CadenceCase{7, 4, {2, 6}}),
                         lumora_test::PrintedName());

TEST_F(FindLoopTest, AnAvailableInterstitialWaitsForTheCelebrationWithoutOneInTheScene) {
    scene.SetProgress(4, 4);
    auto* ads = GameObject::Create("Advertisements")->AddComponent<Quenby::Ads::Advertisements>();
    ads->enableAds = true;
    auto* wrapper = ads->gameObject()->AddComponent<HeldAds>();
    wrapper->available = true;
    ads->selectedAdvertiser = wrapper;
    scene.BuildLevel(3);
    world.Step();
    Land(0);
    Land(1);
    // No celebration in this scene: the request still goes out, so the cadence cannot stall.
    EXPECT_EQ(wrapper->placements.size(), 1u);
    EXPECT_FALSE(scene.level->isShowAds);
    ads->selectedAdvertiser = nullptr;
}

TEST_F(FindLoopTest, WithoutAnAdNetworkEveryRequestClosesAtOnce) {
    scene.SetProgress(4, 4);
    scene.BuildLevel(6);
    world.Step();
    for (int i = 0; i < 4; ++i) Land(i);
    // Finds 2 and 4 ask, and with no one to show an ad each request closes by itself, which gives
    // two lines and leaves no ad open.
    EXPECT_EQ(world.log().Count(LogLevel::Info, "Show Ads inter"), 2);
    EXPECT_FALSE(scene.level->isShowAds);
    EXPECT_EQ(scene.level->itemFillAmountText->text(), "4/6");
}

struct OrderCase {
    int position;
    // The furthest position unlocked; for a normal level, a position below it is a replay.
    int frontier;
    bool needRandomFirstPlay;
    // For the bonus level at position 3: unlocked, completed.
    bool bonusUnlocked;
    bool bonusCompleted;
    bool shuffled;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << "position " << c.position << " of " << c.frontier << (c.needRandomFirstPlay ? " random first play" : "") << (c.bonusUnlocked ? " bonus unlocked" : "") << (c.bonusCompleted ? " bonus won" : ""); }

class SlotOrder : public FindLoopTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SlotOrder, ReplaysShuffleAfterTheFirstItemAndFirstPlaysKeepTheDesign) {
    const OrderCase c = GetParam();
    scene.SetProgress(c.position, c.frontier);
    LevelBonusSaveData bonus;
    if (c.bonusUnlocked) {
        LevelDataObject r;
        r.level = r.id = 1001;
        r.bonusLevel = true;
        bonus.levelBonusUnlockedDatas.push_back(r);
    }
    if (c.bonusCompleted) bonus.levelBonusComplete.push_back(1001);
    // Saved before BuildLevel, so the level finds the bonus state when it starts.
    PlayerPrefs::SetString(DataManager::LevelBonusUnlockedKey, bonus.ToJson());
    // The seed is fixed because a shuffle may also leave the order as it was: 7 movable items have
    // 5040 orders, and one of them is the design order.
    Random::InitState(11);
    scene.BuildLevel(8, c.needRandomFirstPlay);
    world.Step();

    const std::vector<ItemFind*> order = OrderOfSlots();
    ASSERT_EQ(order.size(), 8u);
    // The first item keeps its place even when the rest is shuffled.
    EXPECT_EQ(order.front(), scene.items.front());
    EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), scene.items.begin()));
    EXPECT_EQ(order != scene.items, c.shuffled);
    // The bar follows the slot order, each slot showing its item's icon.
    ASSERT_EQ(scene.level->itemFindSlots.size(), 8u);
    for (size_t i = 0; i < order.size(); ++i) {
        ItemFindSlot* slot = scene.level->itemFindSlots[i].Get();
        EXPECT_EQ(order[i]->itemFindSlot.Get(), slot);
        EXPECT_EQ(slot->transform()->parent(), scene.slotParent);
        EXPECT_EQ(slot->icon->sprite.Get(), order[i]->IconItem());
    }
    // The first slot shows its border after one more step, with the tick still off.
    world.Step();
    EXPECT_TRUE(scene.level->itemFindSlots[0]->border->gameObject()->activeSelf());
    EXPECT_FALSE(scene.level->itemFindSlots[0]->bordertTick->gameObject()->activeSelf());
}

// For a normal level, position 2 below frontier 5 is a replay and shuffles; position 5 is a first
// play and shuffles only with the flag. The bonus level at position 3 shuffles only once its id is
// in the completed list, although 3 is below the frontier in each of its rows.
INSTANTIATE_TEST_SUITE_P(
    LevelManager, SlotOrder,
    ::testing::Values(OrderCase{2, 5, false, false, false, true},   // a won level replayed
                      OrderCase{5, 5, false, false, false, false},  // the frontier
                      OrderCase{5, 5, true, false, false, true},    // shuffled from the first play
                      OrderCase{3, 5, false, true, false, false},   // bonus unlocked, not yet won
                      OrderCase{3, 5, false, true, true, true},     // bonus won, replayed
                      OrderCase{3, 5, true, false, false, false}),
                         lumora_test::PrintedName());  // bonus order ignores the flag

TEST_F(FindLoopTest, AFixedSeedGivesTheSameShuffle) {
    scene.SetProgress(1, 5);
    Random::InitState(3);
    scene.BuildLevel(6);
    world.Step();
    const std::vector<ItemFind*> first = OrderOfSlots();
    std::vector<ItemFind*> again = scene.items;
    // Seeded again so that the loop below draws the same numbers the level drew.
    Random::InitState(3);
    for (size_t i = 1; i < again.size(); ++i) {
        // The same draws as the level: 1 <= r < count of what is left.
        const int r = Random::Range(1, static_cast<int>(again.size() - i + 1));
        // Moves the drawn item to slot i and shifts those before it by one. With i = 1 and r = 3,
        // the item at index 3 goes to index 1, and those at 1 and 2 move to 2 and 3.
        std::rotate(again.begin() + static_cast<long>(i), again.begin() + static_cast<long>(i) + (r - 1),
                    again.begin() + static_cast<long>(i) + r);
    }
    EXPECT_EQ(first, again);
}

// Position 4 holds level 3, because bonus level 1001 sits at position 3. The title shows the
// level's number and not its position.
TEST_F(FindLoopTest, TitlesNumberNormalLevelsWithoutTheBonusLevels) {
    scene.SetProgress(4, 4);
    scene.BuildLevel(2);
    world.Step();
    EXPECT_EQ(scene.level->levelTile->text(), "Level 3 T3");
    EXPECT_EQ(scene.level->itemFillAmountText->text(), "0/2");
}

// A bonus title stands alone, without the "Level <n> " that a normal level gets in front.
TEST_F(FindLoopTest, ABonusLevelTakesItsBonusRecordsTitle) {
    scene.SetProgress(3, 4);
    scene.BuildLevel(2);
    world.Step();
    EXPECT_EQ(scene.level->levelTile->text(), "T1001");
}

// Position 9 has no entry in the scene's play order. One error is logged and the items keep the
// design order.
TEST_F(FindLoopTest, APositionOutsideThePlayOrderIsReportedAndTheLevelStillPlays) {
    scene.SetProgress(9, 9);
    scene.BuildLevel(3);
    world.Step();
    EXPECT_EQ(world.log().Count(LogLevel::Error), 1);
    EXPECT_EQ(OrderOfSlots(), scene.items);
    EXPECT_EQ(scene.level->itemFindSlots.size(), 3u);
}

TEST_F(FindLoopTest, ProgressBarEasesToTheFoundShare) {
    scene.SetProgress(4, 4);
    scene.BuildLevel(4);
    world.Step();
    Land(0);
    world.RunFor(0.25);
    // One find of 4 aims at 0.25. After 0.25 s the bar is still on its way; 0.3 s later, 0.55 s
    // after the find, it has arrived.
    const float midway = scene.level->itemFillImage->fillAmount();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 0.25f);
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(scene.level->itemFillImage->fillAmount(), 0.25f);
}

TEST_F(FindLoopTest, ATapScrollsTheBarToTheSlotAndRemovesOnlyItsOwnHint) {
    scene.SetProgress(4, 4);
    scene.BuildLevel(4);
    world.Step();
    int disabled = 0;
    // The listener counts into a local variable by reference, so it must be removed before the
    // test returns. The checks in between are all EXPECT ones, which do not leave the test early.
    auto listener = Observer::CallBackObserver::From([&disabled](const std::any&) { ++disabled; });
    Observer::Instance().AddObserver(ObserverName::HINT_DISABLE, listener);
    auto* hand = GameObject::Create("Hand")->AddComponent<ZoomHand>();
    hand->target = scene.items[0];
    scene.level->currentHint = hand;

    // Item 2 is not the hint's target, so the hint stays. Its slot lies at (2 + 0.5) / 4 = 0.625,
    // which does not match the log text looked for below.
    scene.items[2]->OnClickItem();
    EXPECT_EQ(disabled, 0);
    EXPECT_TRUE(scene.level->currentHint);
    scene.items[0]->OnClickItem();
    EXPECT_EQ(disabled, 1);
    EXPECT_FALSE(scene.level->currentHint);
    // The slot of item 0 is the first: (0 + 0.5) / 4.
    EXPECT_EQ(world.log().Count(LogLevel::Info, "0.125"), 1);
    Observer::Instance().RemoveObserver(ObserverName::HINT_DISABLE, listener);
}

TEST_F(FindLoopTest, TheHintGoesToTheFirstUnfoundItemInSlotOrder) {
    scene.SetProgress(4, 4);
    scene.BuildLevel(3);
    world.Step();
    // Only the flag is set, without the find notice, because GetItemNeedFind goes by wasFound
    // alone.
    scene.items[0]->wasFound = true;
    EXPECT_EQ(scene.level->GetItemNeedFind(), scene.items[1]);
    for (ItemFind* item : scene.items) item->wasFound = true;
    EXPECT_EQ(scene.level->GetItemNeedFind(), nullptr);
    // With nothing left to find, asking for a hint must not create one.
    Observer::Instance().Notify(ObserverName::SHOW_HINT);
    EXPECT_FALSE(scene.level->currentHint);
}

}  // namespace
