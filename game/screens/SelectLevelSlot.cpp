/*
 * Shows one level as a tile and turns a tap on it into a change of the current level. LoadLevel
 * fills the tile and picks the pulsing bonus form or the still, numbered one; the SetActive
 * methods switch its state graphics. OnPointerClick goes through GoToLevel for an open level or
 * asks for a rewarded video for a locked bonus one. Both paths end by setting the current level
 * and then sending ON_SELECT_LEVEL, in that order, so observers read the new level.
 */
#include "game/screens/SelectLevelSlot.h"

#include <algorithm>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/tween/DOTween.h"
#include "game/ads/Advertisements.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "game/screens/LevelOrder.h"
#include "game/localisation/Localization.h"

using engine::Log;
using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

LUMORA_DEFINE_TYPE(SelectLevelSlot, "SelectLevelSlot") {
    t.Field("btnClick", &SelectLevelSlot::btnClick);
    t.Field("icon", &SelectLevelSlot::icon);
    t.Field("grayBG", &SelectLevelSlot::grayBG);
    t.Field("iconAds", &SelectLevelSlot::iconAds);
    t.Field("uINormal", &SelectLevelSlot::uINormal);
    t.Field("uICurrentLevel", &SelectLevelSlot::uICurrentLevel);
    t.Field("uILock", &SelectLevelSlot::uILock);
    t.Field("uILevelBonus", &SelectLevelSlot::uILevelBonus);
    t.Field("levelText", &SelectLevelSlot::levelText);
    t.Field("uiShiny", &SelectLevelSlot::uiShiny);
}

namespace {
void EnableComponent(engine::Component* b, bool on) {
    if (b) b->SetEnabled(on);
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void SelectLevelSlot::LoadLevel(const LevelDataObject& record) {
    levelDataObject = record;
    levelId = record.id;
    level = record.level;
    if (icon) icon->sprite = record.levelIcon;
    if (record.bonusLevel) {
        SetActiveLockUI(false);
        if (levelText) levelText->SetText(Localization::Text(record.levelTitle));
        EnableComponent(iconAds.Get(), !LevelOrder::IsUnlocked(record));
        ScaleEffect();
        return;
    }
    // The tile may have held a bonus level before; its pulse would otherwise go on.
    StopScale();
    int ordinal = 0;
    if (auto* spawner = SpawnLevelManager::Instance()) {
        const auto& normal = spawner->levelIdsNoBonus;
        auto it = std::find(normal.begin(), normal.end(), record.id);
        // Numbers count only the levels in `levelIdsNoBonus`, so bonus levels take none: an id at
        // index 4 is shown as level 5.
        ordinal = it == normal.end() ? 0 : static_cast<int>(it - normal.begin());
    }
    if (levelText) {
        auto text = Localization::Format("s_LevelNumber", ordinal + 1);
        levelText->SetText(text ? *text : "Level " + std::to_string(ordinal + 1));
    }
    EnableComponent(iconAds.Get(), false);
}

void SelectLevelSlot::ScaleEffect() {
    // Without killing the old sequence and resetting the scale, a reload would leave two pulses on
    // the tile, the new one starting from a half-shrunk size.
    sequence.Kill();
    engine::Transform* target = transform();
    target->SetLocalScale(engine::Vector3::one());
    sequence = engine::DOTween::Sequence();
    // Rests 1.8 s, shrinks to 0.9 in 0.3 s and springs back in 0.75 s, over and over until killed.
    sequence.AppendInterval(1.5f)
        .AppendInterval(0.3f)
        .Append(engine::DOScale(target, 0.9f, 0.3f).SetEase(engine::Ease::Linear))
        .Append(engine::DOScale(target, 1.0f, 0.75f).SetEase(engine::Ease::OutBack))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(target);
}

void SelectLevelSlot::StopScale() {
    sequence.Kill();
    sequence = {};
    transform()->SetLocalScale(engine::Vector3::one());
}

// The callers pass fixed values, not their `active`, so even a call that hides a state graphic
// sets the text and grey background, and the last of those calls decides both.
void SelectLevelSlot::SetTextAndBackground(bool textShown, bool grey) {
    EnableComponent(levelText.Get(), textShown);
    EnableComponent(grayBG.Get(), grey);
}

void SelectLevelSlot::SetActiveLockUI(bool active) {
    SetActive(uILock, active);
    SetTextAndBackground(false, true);
}

void SelectLevelSlot::SetActiveNormalUI(bool active) {
    SetActive(uINormal, active);
    SetTextAndBackground(true, false);
}

void SelectLevelSlot::SetActiveCurrentLevel(bool active) {
    SetActive(uICurrentLevel, active);
    SetTextAndBackground(true, false);
}

void SelectLevelSlot::SetActiveAdsUI(bool active) {
    SetActive(uILevelBonus, active);
    SetTextAndBackground(true, false);
    EnableComponent(uiShiny.Get(), active);
    EnableComponent(iconAds.Get(), active);
}

void SelectLevelSlot::SetLevelBonusUnlock() {
    EnableComponent(levelText.Get(), true);
    EnableComponent(iconAds.Get(), false);
}

void SelectLevelSlot::GoToLevel() {
    // Copied by value, as the ad may close after the tile has been loaded with another record or
    // destroyed.
    const int tileLevel = level;
    const int id = levelId;
    auto closed = [id] {
        Log::Info("Show Ads inter");
        const int position = LevelOrder::PositionOf(id);
        // An id without a position in the play order changes nothing and sends no notice.
        if (position < 1) return;
        DataManager::SetCurrentLevel(position);
        Observer::Instance().Notify(ObserverName::ON_SELECT_LEVEL);
    };
    // Without an ad service the level opens at once.
    if (auto* ads = Quenby::Ads::Advertisements::Instance())
        ads->ShowInterstitial(tileLevel, closed, kPlacementSelect, true, true);
    else closed();
}

void SelectLevelSlot::OnPointerClick(engine::PointerEventData&) {
    // A tile waiting on its video takes no second request.
    if (btnClick && !btnClick->interactable) return;
    if (levelDataObject.bonusLevel) {
        if (LevelOrder::IsUnlocked(levelDataObject)) {
            GoToLevel();
            return;
        }
        // Locked before the request: if `done` ran during the call, locking afterwards would leave
        // the button dead.
        if (btnClick) btnClick->interactable = false;
        engine::Ref<SelectLevelSlot> self(this);
        const LevelDataObject record = levelDataObject;
        auto done = [self, record](bool success) {
            if (success) {
                Log::Info("Show Ads Reward");
                const int position = LevelOrder::PositionOf(record.id);
                if (position >= 1) {
                    DataManager::SetCurrentLevel(position);
                    Observer::Instance().Notify(ObserverName::ON_SELECT_LEVEL);
                    // Recorded after the notice: the scene reload it starts waits for the end
                    // of the frame, so the unlock is saved before the scene goes.
                    if (GameController* controller = GameController::Instance()) {
                        controller->levelBonusSaveData.levelBonusUnlockedDatas.push_back(record);
                        DataManager::StringLevelbonusUnlock();
                    }
                }
            }
            // Runs on success and failure alike. `self` is tested as the tile may be gone by then,
            // while the unlock above uses only the copied record.
            if (self && self->btnClick) self->btnClick->interactable = true;
        };
        auto* ads = Quenby::Ads::Advertisements::Instance();
        const bool accepted = ads && ads->ShowRewardedVideo(level, done, kPlacementUnlock);
        // A refused request must not leave the tile waiting.
        if (!accepted && btnClick) btnClick->interactable = true;
        return;
    }
    const int j = LevelOrder::PositionOf(levelId);
    Log::Info(std::to_string(j));
    // With 5 levels unlocked, positions 1 to 5 open and 6 is ignored, as is an id without a
    // position.
    if (j < 1 || DataManager::levelUnlockAmount() < j) return;
    GoToLevel();
}

void SelectLevelSlot::OnDestroy() { sequence.Kill(); }
