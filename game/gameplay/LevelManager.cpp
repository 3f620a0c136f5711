/*
 * Runs a level from its slot bar to its win by listening on the shared Observer. Start subscribes,
 * picks the slot order from the play order and the save state, then builds the slots. A tap event
 * scrolls the bar to the item's slot and drops a hint that pointed at it; a find event raises the
 * counts, fills the progress bar and leads to either the win or an ad request. The item list is
 * shared across the world, filled as items wake and emptied in OnDestroy, so the items must have
 * woken before Start reads it.
 */
#include "game/gameplay/LevelManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MathReflection.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/StringFormat.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VectorImage.h"
#include "game/ads/Advertisements.h"
#include "game/ads/LoadToShowAds.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/CreateManager.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/ItemFindSlot.h"
#include "game/gameplay/LevelDatabase.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "game/gameplay/WinSequence.h"
#include "game/gameplay/ZoomHand.h"
#include "game/screens/MusicManager.h"
#include "game/screens/UIManager.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "game/localisation/Localization.h"

using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

LUMORA_DEFINE_TYPE(LevelManager, "LevelManager") {
    t.Field("layerAmount", &LevelManager::layerAmount);
    t.Field("zoomMaxValue", &LevelManager::zoomMaxValue);
    t.Field("isLevelBonus", &LevelManager::isLevelBonus);
    t.Field("needRandomFirstPlay", &LevelManager::needRandomFirstPlay);
    t.Field("skeletonAnimation", &LevelManager::skeletonAnimation);
    t.Field("levelTile", &LevelManager::levelTile);
    t.Field("itemFillAmountText", &LevelManager::itemFillAmountText);
    t.Field("itemFillImage", &LevelManager::itemFillImage);
    t.Field("moveDuration", &LevelManager::moveDuration);
    t.Field("content", &LevelManager::content);
    t.Field("viewTranform", &LevelManager::viewTranform);
    t.Field("itemSlotParent", &LevelManager::itemSlotParent);
    t.Field("itemSlots", &LevelManager::itemSlots);
    t.Field("slot", &LevelManager::slot);
    t.Field("animation", &LevelManager::animation);
    t.Field("loop", &LevelManager::loop);
}

namespace {

// Ties a member function to this level. Start and OnDestroy both build their callbacks here, so
// the same object and method go into adding and removing.
Observer::CallBackObserver Callback(LevelManager* level, void (LevelManager::*method)(const std::any&)) {
    return Observer::CallBackObserver::Bind(level, method);
}

// The pointer form of any_cast gives null instead of throwing when the event carries another type.
// The sender has to store exactly an ItemFind*, as a pointer to a base class would not match.
ItemFind* ItemOf(const std::any& data) {
    if (auto* item = std::any_cast<ItemFind*>(&data)) return *item;
    return nullptr;
}

// Null when there is no controller or it has no database; callers check for it.
LevelDatabase* Catalogue() {
    GameController* controller = GameController::Instance();
    return controller ? controller->levelDatabase.Get() : nullptr;
}

}  // namespace

// Keeps the scale the content has on waking, before any zooming, for the win sequence to use
// later.
void LevelManager::Awake() {
    if (content) firstScale = content->localScale();
}

void LevelManager::Start() {
    Observer& bus = Observer::Instance();
    bus.AddObserver(ObserverName::COMPLETE_FIND_ONE_ITEM, Callback(this, &LevelManager::OnFindItem));
    bus.AddObserver(ObserverName::SHOW_HINT, Callback(this, &LevelManager::ShowHint));
    bus.AddObserver(ObserverName::CLICK_FIND_ITEM, Callback(this, &LevelManager::OnClickItem));

    ShowProgress();

    SpawnLevelManager* spawner = SpawnLevelManager::Instance();
    // The spawner's list comes first, and the configured play order stands in when there is no
    // spawner or it has no list.
    const std::vector<int>& order =
        spawner && spawner->LevelIds ? *spawner->LevelIds : FirebaseRemoteConfigManager::PlayOrder();
    const int position = DataManager::CurrentLevel();
    if (position < 1 || position > static_cast<int>(order.size())) {
        // The spawner has brought the position inside the order before; if the order has since
        // changed, the level is still played, in its designed order and without a title.
        engine::Log::Error("Saved position " + std::to_string(position) + " lies outside the play order of " +
                               std::to_string(order.size()) + " levels",
                           this);
        OrderItems(false);
    } else {
        // Positions count from 1, so position 1 reads order[0].
        const int id = order[position - 1];
        SetTitle(id);
        OrderItems(ShuffleOrder(id, position));
    }
    // Has to follow OrderItems, which fills the randomItems list that the slots are made from.
    BuildSlots();
}

// A bonus level shows its catalogue title alone, a normal one its number and title. The lookup by
// id falls back to the last record, so `record` is null only when the normal list is empty.
void LevelManager::SetTitle(int id) {
    LevelDatabase* db = Catalogue();
    if (!db || !levelTile) return;
    const LevelDataObject* record = db->GetLevelDataObjectByID(id);
    if (record && record->bonusLevel) {
        const LevelDataObject* bonus = db->GetLevelBonusDataObjectByID(id);
        levelTile->SetText(bonus ? Localization::Text(bonus->levelTitle) : std::string());
        return;
    }
    // The number shown is the place among the normal levels, so bonus levels do not use one up.
    // With normal ids 7, 3 and 9, id 3 is level 2. It stays 0 when the id is not listed or there
    // is no spawner.
    int number = 0;
    if (SpawnLevelManager* spawner = SpawnLevelManager::Instance()) {
        const auto& normal = spawner->levelIdsNoBonus;
        if (auto it = std::find(normal.begin(), normal.end(), id); it != normal.end())
            number = static_cast<int>(it - normal.begin()) + 1;
    }
    // Catalogue titles are their own keys in the localisation table.
    const std::string title = record ? Localization::Text(record->levelTitle) : std::string();
    auto localized = Localization::Format("s_LevelTitle", number, title);
    levelTile->SetText(localized ? *localized : engine::Format("Level {0} {1}", number, title));
}

// A bonus level is shuffled only when replayed, that is when it is both unlocked and in the
// completed list. A normal level is shuffled below the unlock amount, or always if
// needRandomFirstPlay is set: with an amount of 5, position 4 is shuffled and position 5 keeps its
// designed order.
bool LevelManager::ShuffleOrder(int id, int position) const {
    LevelDatabase* db = Catalogue();
    const LevelDataObject* record = db ? db->GetLevelDataObjectByID(id) : nullptr;
    if (record && record->bonusLevel) {
        const LevelDataObject* bonus = db->GetLevelBonusDataObject(record->level);
        if (!bonus) return false;
        GameController* controller = GameController::Instance();
        // The controller's state in memory is preferred; the saved copy is read only when there is
        // no controller.
        const LevelBonusSaveData state =
            controller ? controller->levelBonusSaveData : DataManager::GetLevelBonusUnlockSave();
        const auto& done = state.levelBonusComplete;
        return state.LevelIsUnlock(*bonus) && std::find(done.begin(), done.end(), bonus->level) != done.end();
    }
    return needRandomFirstPlay || position < DataManager::levelUnlockAmount();
}

// Empty refs are dropped here, which lets BuildSlots use the entries of randomItems without a null
// check.
void LevelManager::OrderItems(bool shuffled) {
    items.clear();
    randomItems.clear();
    for (const auto& item : itemFinds)
        if (item) items.push_back(item);
    if (!shuffled || items.empty()) {
        randomItems = items;
        return;
    }
    // The template's first item keeps the first slot; the others follow in a drawn order.
    randomItems.push_back(items[0]);
    // Index 0 is never drawn, so the first item cannot be placed twice. With A, B and C, drawing 2
    // takes C and then 1 takes B, giving A, C, B. The loop consumes `items` down to its first
    // entry, so later code must read randomItems for the full set.
    while (items.size() >= 2) {
        const int r = engine::Random::Range(1, static_cast<int>(items.size()));
        randomItems.push_back(items[r]);
        items.erase(items.begin() + r);
    }
}

// Each copy is linked to its item through itemFindSlot, the link OnClickItem uses to find the slot
// again. An item whose copy could not be made is skipped and gets no entry in the bar.
void LevelManager::BuildSlots() {
    itemFindSlots.clear();
    if (!slot || !itemSlotParent) {
        engine::Log::Error("The level has no slot template or slot parent; its slot bar stays empty", this);
        return;
    }
    for (const auto& item : randomItems) {
        ItemFindSlot* copy = Instantiate(slot.Get(), itemSlotParent.Get());
        if (!copy) continue;
        // A copy takes over the active state of its template, so it is switched on in case the
        // template is kept hidden.
        copy->gameObject()->SetActive(true);
        if (copy->icon) copy->icon->sprite = item->IconItem();
        item->itemFindSlot = copy;
        itemFindSlots.emplace_back(copy);
    }
}

// The total is the size of the shared item list at the time of the call, so it is right only once
// the items have joined it.
void LevelManager::ShowProgress() {
    if (itemFillAmountText) itemFillAmountText->SetText(engine::Format("{0}/{1}", itemFoundAmount, ItemAmount()));
}

void LevelManager::OnClickItem(const std::any& data) {
    ItemFind* item = ItemOf(data);
    if (!item) return;
    const int count = static_cast<int>(itemFindSlots.size());
    auto it = std::find_if(itemFindSlots.begin(), itemFindSlots.end(),
                           [item](const engine::Ref<ItemFindSlot>& s) { return s && s.Get() == item->itemFindSlot.Get(); });
    if (it != itemFindSlots.end()) {
        const int k = static_cast<int>(it - itemFindSlots.begin());
        // This comes to (k + 0.5) / count, the middle of the slot as a share of the bar. With 5
        // slots, the third one (k = 2) gives (1 + 1.5) / 5 = 0.5 and the first gives 0.1. The
        // division is reached only when a slot was found, so count is at least 1.
        const float normalized = (static_cast<float>(k - 1) + 1.5f) / static_cast<float>(count);
        if (itemSlots)
            if (auto* bar = itemSlots->GetComponentInChildren<engine::ScrollRect>())
                bar->SetHorizontalNormalizedPosition(normalized);
        const float width = (*it)->GetSize().x;
        engine::Log::Info(std::to_string(k - 1));
        engine::Log::Info(engine::Format("{0}", -(width * static_cast<float>(k - 1))));
        engine::Log::Info(engine::Format("{0}", normalized));
    }
    // The hint goes away only when the item it points at was tapped; a tap on another item leaves
    // it in place. Listeners are told before the object is destroyed, and the ref is cleared so
    // the next hint starts fresh.
    if (currentHint && currentHint->target && currentHint->target->transform() == item->transform()) {
        Observer::Instance().Notify(ObserverName::HINT_DISABLE);
        Destroy(currentHint->gameObject());
        currentHint = nullptr;
    }
}

// Two counts rise together: itemFoundAmount covers the whole level and drives the progress, while
// itemFindAmount restarts after each ad request.
void LevelManager::OnFindItem(const std::any&) {
    ++itemFoundAmount;
    ++itemFindAmount;
    ShowProgress();
    const int amount = ItemAmount();
    if (itemFillImage && amount > 0) {
        const float target = static_cast<float>(itemFoundAmount) / static_cast<float>(amount);
        // The tween can outlive this call and the bar, so the lambdas hold their own ref and test
        // it on each use. With 4 of 10 items found the bar runs to 0.4, and OnComplete sets that
        // exact value at the end.
        engine::Ref<engine::Image> bar = itemFillImage;
        engine::DOTween::To<float>([bar] { return bar ? bar->fillAmount() : 0.0f; },
                                   [bar](float v) {
                                       if (bar) bar->SetFillAmount(v);
                                   },
                                   target, kFillDuration)
            .SetTarget(bar.Get())
            .OnComplete([bar, target] {
                if (bar) bar->SetFillAmount(target);
            });
    }
    // The win is judged by the wasFound flags and not by the counter, so an item's flag must be
    // set before its find event is sent. Empty refs count as found.
    const bool allFound = std::none_of(itemFinds.begin(), itemFinds.end(),
                                       [](const engine::Ref<ItemFind>& i) { return i && !i->wasFound; });
    if (allFound) Win();
    else RequestInterstitial();
}

// isShowAds blocks a second request while one is open. The count returns to zero when the request
// closes, so finds made in the meantime do not count towards the next one.
void LevelManager::RequestInterstitial() {
    if (itemFindAmount < 2 || isShowAds) return;
    isShowAds = true;
    engine::Ref<LevelManager> self(this);
    // Runs when the ad reports back, which may be after the level is gone, hence the ref and its
    // test. Until it runs, isShowAds stays set and no further request is made.
    auto closed = [self] {
        if (!self) return;
        engine::Log::Info("Show Ads inter");
        self->itemFindAmount = 0;
        self->isShowAds = false;
    };
    // Without an ads object the request is closed at once, which keeps isShowAds from staying set
    // for the rest of the level.
    auto show = [closed] {
        if (auto* ads = Quenby::Ads::Advertisements::Instance())
            ads->ShowInterstitial(DataManager::CurrentLevel(), closed, kAdPlacement, false, true);
        else closed();
    };
    auto* ads = Quenby::Ads::Advertisements::Instance();
    if (ads && ads->IsInterstitialAvailable()) {
        // Without the celebration in the scene the request goes out at once, so the count
        // still restarts.
        if (auto* celebration = LoadToShowAds::Instance()) celebration->Show(show);
        else show();
    } else {
        // No ad is ready, so the celebration is left out, but the request still goes to the ads
        // object and its closed callback resets the count.
        show();
    }
}

void LevelManager::Win() {
    // The HUD sets this too when it hears "WIN"; setting it here keeps the idle nudge quiet
    // after the win whatever the HUD of the scene does.
    if (!won)
        if (UIManager* hud = UIManager::Instance()) hud->isWin = true;
    WinSequence::Stage stage;
    stage.level = this;
    stage.content = content;
    stage.viewTranform = viewTranform;
    stage.itemSlots = itemSlots;
    stage.skeletonAnimation = skeletonAnimation;
    stage.firstScale = firstScale;
    stage.moveDuration = moveDuration;
    stage.animation = animation;
    stage.loop = loop;
    engine::Ref<LevelManager> self(this);
    // Hands the pan tween back to the level, so that Update can pass it on and a press can stop
    // it. The ref covers a level destroyed before the callback runs.
    stage.onPan = [self](engine::Tween pan) {
        if (self) self->levelView = pan;
    };
    stage.playFinalStepSound = [] {
        if (MusicManager* audio = MusicManager::Instance())
            audio->PlayOneShot(audio->finalStepSound.Get(), MusicManager::SourceAudio::Effect);
    };
    WinSequence::Run(won, std::move(stage));
}

// With every item found there is no target, and the event does nothing.
void LevelManager::ShowHint(const std::any&) {
    if (ItemFind* target = GetItemNeedFind()) TargetShowHint(target);
}

void LevelManager::TargetShowHint(ItemFind* itemFind) {
    if (!itemFind) return;
    if (currentHint) Destroy(currentHint->gameObject());
    // Cleared before a new hand is made, so that without a CreateManager no ref to the destroyed
    // hint is left behind.
    currentHint = nullptr;
    if (CreateManager* factory = CreateManager::Instance())
        currentHint = factory->CreateHint(itemFind, itemFind->transform()->parent());
}

// Walks the shuffled order, so hints follow the slot bar from its start and not the order in which
// the items woke.
ItemFind* LevelManager::GetItemNeedFind() const {
    for (const auto& item : randomItems)
        if (item && !item->wasFound) return item.Get();
    return nullptr;
}

void LevelManager::Play() { WinSequence::Play(skeletonAnimation.Get(), animation, loop); }

// levelView holds a default Tween until the win sequence hands over its pan, so StopPanOnPress
// also gets that one on every frame before the win.
void LevelManager::Update() { WinSequence::StopPanOnPress(levelView); }

// The item list outlives this object, so it is emptied here; otherwise the next level would count
// these items too. The three removals must mirror the event and method pairs added in Start, or
// the bus would keep a callback to a destroyed level.
void LevelManager::OnDestroy() {
    itemFinds.clear();
    Observer& bus = Observer::Instance();
    bus.RemoveObserver(ObserverName::COMPLETE_FIND_ONE_ITEM, Callback(this, &LevelManager::OnFindItem));
    bus.RemoveObserver(ObserverName::SHOW_HINT, Callback(this, &LevelManager::ShowHint));
    bus.RemoveObserver(ObserverName::CLICK_FIND_ITEM, Callback(this, &LevelManager::OnClickItem));
}
