/*
 * Fills and runs the offer of a bonus level. Setup hands back the box inactive, so the caller can
 * fill in the level and set both button actions before showing it. OnClickUnlockLevelBonus then
 * asks for a rewarded video, with the unlock button switched off for as long as the request is
 * open. Start sets that button pulsing, and OnDestroy ends the loop.
 */
#include "game/screens/UnlockLevelBonusBox.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"
#include "engine/tween/DOTween.h"
#include "game/ads/Advertisements.h"
#include "game/framework/DialogTemplate.h"
#include "game/framework/PathPrefabs.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/LevelDataObject.h"
#include "game/localisation/Localization.h"

LUMORA_DEFINE_TYPE(UnlockLevelBonusBox, "UnlockLevelBonusBox") {
    t.Field("levelTitle", &UnlockLevelBonusBox::levelTitle);
    t.Field("icon", &UnlockLevelBonusBox::icon);
    t.Field("btnUnlock", &UnlockLevelBonusBox::btnUnlock);
    t.Field("btnNoThank", &UnlockLevelBonusBox::btnNoThank);
}

UnlockLevelBonusBox* UnlockLevelBonusBox::Setup() {
    auto* box = DialogTemplate::Setup<UnlockLevelBonusBox>(instance, PathPrefabs::UNLOCK_LEVEL_BONUS, true);
    if (box) box->gameObject()->SetActive(false);
    return box;
}

void UnlockLevelBonusBox::AddListenerUnlock(std::function<void()> action) {
    if (!btnUnlock) return;
    // The id kept from the last AddListener is what takes the earlier action off; 0 means none has
    // been set yet.
    if (unlockListener_) btnUnlock->onClick.RemoveListener(unlockListener_);
    unlockListener_ = btnUnlock->onClick.AddListener(std::move(action));
}

void UnlockLevelBonusBox::AddListenerNoThank(std::function<void()> action) {
    if (!btnNoThank) return;
    if (noThankListener_) btnNoThank->onClick.RemoveListener(noThankListener_);
    noThankListener_ = btnNoThank->onClick.AddListener(std::move(action));
}

void UnlockLevelBonusBox::LoadLevelInfo(const LevelDataObject& record) {
    if (icon) icon->sprite = record.levelIcon;
    if (levelTitle) levelTitle->SetText(Localization::Text(record.levelTitle));
}

void UnlockLevelBonusBox::OnClickUnlockLevelBonus(std::function<void()> actionAdsSuccess) {
    if (btnUnlock) btnUnlock->interactable = false;
    // The video ends later, when the box may be gone, so the callback holds a Ref and tests it
    // before touching the button.
    engine::Ref<UnlockLevelBonusBox> self(this);
    auto done = [self, actionAdsSuccess](bool success) {
        if (success) {
            engine::Log::Info("Show video reward");
            if (actionAdsSuccess) actionAdsSuccess();
        }
        // Done after a failed video too, so the player can try again.
        if (self && self->btnUnlock) self->btnUnlock->interactable = true;
    };
    auto* ads = Quenby::Ads::Advertisements::Instance();
    const bool accepted = ads && ads->ShowRewardedVideo(DataManager::CurrentLevel(), done, kPlacementUnlock);
    // A missing ads instance counts as a refusal, and the button is given back here.
    if (!accepted && self && btnUnlock) btnUnlock->interactable = true;
}

void UnlockLevelBonusBox::Start() {
    BaseBox::Start();
    if (!btnUnlock) return;
    engine::Transform* target = btnUnlock->transform();
    // Two waits first, then a dip and an overshooting return: a cycle of 3.35 s.
    pulse_ = engine::DOTween::Sequence();
    pulse_.AppendInterval(2.0f)
        .AppendInterval(0.3f)
        .Append(engine::DOScale(target, 0.9f, 0.3f).SetEase(engine::Ease::Linear))
        .Append(engine::DOScale(target, 1.0f, 0.75f).SetEase(engine::Ease::OutBack))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(target);
}

// The pulse loops without end (-1), so it has to be killed before its target goes away with the
// box.
void UnlockLevelBonusBox::OnDestroy() { pulse_.Kill(); }
