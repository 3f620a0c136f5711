/*
 * Runs the level's end and the moves between levels on two stored values: the current position in
 * the level order and the unlock frontier, the furthest position opened. Start subscribes to the
 * event bus and starts the play clock; a win first updates the frontier in OnWin, and the win
 * panel comes by a separate event. The next and restart handlers then store a new position inside
 * an ad callback and call ChangeLevel, whose scene reload makes a new HUD read that position.
 * Entries numbered below 1000 are ordinary levels, those above 1000 bonus levels.
 */
#include "game/screens/UIManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Scheduler.h"
#include "game/ads/Advertisements.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelDataObject.h"
#include "game/screens/DialogManager.h"
#include "game/screens/LevelOrder.h"
#include "game/screens/LoadingBox.h"
#include "game/screens/MusicManager.h"
#include "game/screens/RateGameDialog.h"
#include "game/screens/SelectLevelPopUp.h"
#include "game/screens/SettingsDialog.h"
#include "game/screens/UnlockLevelBonusBox.h"
#include "game/screens/WinPopUp.h"
#include "game/services/AnalyticsManager.h"

using engine::Log;
using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

LUMORA_DEFINE_TYPE(UIManager, "UIManager") {
    t.Field("showRateConfig", &UIManager::showRateConfig);
    t.Field("btnHint", &UIManager::btnHint);
    t.Field("btnSetting", &UIManager::btnSetting);
    t.Field("btnSelectLevel", &UIManager::btnSelectLevel);
    t.Field("winPopUp", &UIManager::winPopUp);
    t.Field("selectLevelPopUp", &UIManager::selectLevelPopUp);
    t.Field("loadingBox", &UIManager::loadingBox);
    t.Method("OnClickNextLevel", &UIManager::OnClickNextLevel);
    t.Method("OnClickRestart", &UIManager::OnClickRestart);
    t.Method("ShowAdsWinGame", &UIManager::ShowAdsWinGame);
    t.Method("OnClickShowHint", &UIManager::OnClickShowHint);
    t.Method("OnShowSelectLevel", &UIManager::OnShowSelectLevel);
    t.Method("OnShowSetting", &UIManager::OnShowSetting);
    t.Method("ShowRate", &UIManager::ShowRate);
}

namespace {

Quenby::Ads::Advertisements* Ads() { return Quenby::Ads::Advertisements::Instance(); }

// The callback carries the level change, so without an ads manager it runs at once and the player
// is not left waiting.
void Interstitial(std::function<void()> closed, const char* placement) {
    if (auto* ads = Ads()) ads->ShowInterstitial(DataManager::CurrentLevel(), std::move(closed), placement, true, true);
    else closed();
}

// The next entry of position p: p + 1, or p itself at the end of the list.
int NextPosition(int p) { return LevelOrder::Clamp(p + 1); }

// A missing record counts as not locked, so callers do not step over that entry.
bool IsLockedBonus(const LevelDataObject* bonus) { return bonus && bonus->bonusLevel && !LevelOrder::IsUnlocked(*bonus); }

// Points into the controller's own data, so changes made through it are seen there; null when
// there is no controller.
LevelBonusSaveData* BonusState() {
    GameController* controller = GameController::Instance();
    return controller ? &controller->levelBonusSaveData : nullptr;
}

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}

}  // namespace

// The position is read before anything can change it, because Restart later writes it back.
void UIManager::Start() {
    currentLevel = DataManager::CurrentLevel();
    auto& bus = Observer::Instance();
    bus.AddObserver(ObserverName::WIN, Observer::CallBackObserver::Bind(this, &UIManager::OnWin));
    bus.AddObserver(ObserverName::ON_SELECT_LEVEL, Observer::CallBackObserver::Bind(this, &UIManager::OnSelectLevel));
    bus.AddObserver(ObserverName::SHOW_WIN_POPUP, Observer::CallBackObserver::Bind(this, &UIManager::ShowWinPopUp));
    bus.AddObserver(ObserverName::ALLOW_SHOW_RATE, Observer::CallBackObserver::Bind(this, &UIManager::LoadLevelComplete));
    subscribed_ = true;
    if (btnHint) btnHint->onClick.AddListener(this, &UIManager::OnClickShowHint);
    if (btnSelectLevel) btnSelectLevel->onClick.AddListener(this, &UIManager::OnShowSelectLevel);
    if (btnSetting) btnSetting->onClick.AddListener(this, &UIManager::OnShowSetting);

    // Dropping an earlier subscription first keeps a repeated start from counting each second
    // twice.
    obTimePlay.Dispose();
    // Game time, so the count stands still while an ad holds the time scale at 0.
    engine::Ref<UIManager> self(this);
    obTimePlay = engine::Observable<long long>::Interval(1.0, engine::Scheduler::MainThread())
                     .Subscribe([self](long long) {
                         if (self) ++self->timePlay;
                     })
                     .AddTo(this);
}

// Each level change reloads the scene, so callbacks left on the bus would point to a destroyed
// HUD. Removal binds the same object and method pairs as Start; a handler added there needs its
// counterpart here.
void UIManager::OnDestroy() {
    if (subscribed_) {
        auto& bus = Observer::Instance();
        bus.RemoveObserver(ObserverName::WIN, Observer::CallBackObserver::Bind(this, &UIManager::OnWin));
        bus.RemoveObserver(ObserverName::ON_SELECT_LEVEL, Observer::CallBackObserver::Bind(this, &UIManager::OnSelectLevel));
        bus.RemoveObserver(ObserverName::SHOW_WIN_POPUP, Observer::CallBackObserver::Bind(this, &UIManager::ShowWinPopUp));
        bus.RemoveObserver(ObserverName::ALLOW_SHOW_RATE,
                           Observer::CallBackObserver::Bind(this, &UIManager::LoadLevelComplete));
        subscribed_ = false;
    }
    if (btnSetting) btnSetting->onClick.RemoveListener(this, &UIManager::OnShowSetting);
    obTimePlay.Dispose();
}

// Callers must store the new position before the load takes effect, since the reloaded scene takes
// its level from DataManager.
void UIManager::ChangeLevel() {
    if (loadingBox) loadingBox->Show();
    Log::Info("Show Ads inter");
    // Single-scene loads take effect at the end of the frame, so the caller's remaining steps
    // (the level list records its unlock after this) still run.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

// The event's data is not read: the chosen position has to be stored by the sender.
void UIManager::OnSelectLevel(const std::any&) { ChangeLevel(); }

// Moves the frontier only for a win that reaches it: replaying position 3 with the frontier at 9
// changes nothing. The current position stays as it is, because the Next handlers work out their
// step from the level just won.
void UIManager::OnWin(const std::any&) {
    isWin = true;
    // Stopped first, so the time logged at the end is the time of the win.
    obTimePlay.Dispose();
    const int n = LevelOrder::Count();
    const int p0 = DataManager::CurrentLevel();
    const int u0 = DataManager::levelUnlockAmount();
    const int L = LevelOrder::NumberAt(p0);
    Log::Info(std::to_string(L));
    if (L < 1000) {
        // At the frontier; a frontier on a bonus entry counts the entry just before it too.
        const bool atFrontier = LevelOrder::NumberAt(u0) < 1000 ? p0 >= u0 : p0 + 1 >= u0;
        if (atFrontier) {
            // Winning 5 with the frontier at 5 moves it to 6. If entry 6 is a locked bonus, it
            // moves on to 7, so declining the bonus still leaves an open level to play. Both steps
            // are capped at the length of the list.
            int u = std::clamp(u0 + 1, 1, n);
            const int q = NextPosition(p0);
            Log::Info("1");
            const int next = LevelOrder::NumberAt(q);
            if (next > 1000) {
                Log::Info("2");
                // The frontier steps over a locked bonus entry; Next offers it instead.
                if (IsLockedBonus(LevelOrder::BonusRecord(next))) u = std::clamp(u + 1, 1, n);
            }
            DataManager::SetLevelUnlockAmount(u);
        }
    } else if (const LevelDataObject* bonus = LevelOrder::BonusRecord(L)) {
        if (LevelBonusSaveData* state = BonusState()) {
            auto& done = state->levelBonusComplete;
            // A bonus level can be won again, so its number is added only if absent.
            if (std::find(done.begin(), done.end(), bonus->level) == done.end()) {
                done.push_back(bonus->level);
                DataManager::StringLevelbonusUnlock();
            }
        }
        if (LevelOrder::IsUnlocked(*bonus)) {
            const int p = DataManager::CurrentLevel();
            // Winning an unlocked bonus at the frontier opens the next position; a replay further
            // back writes the old frontier again.
            DataManager::SetLevelUnlockAmount(p == u0 ? std::clamp(u0 + 1, 1, n) : u0);
        }
    }
    SetActive(btnHint, false);
    SetActive(btnSelectLevel, false);
    SetActive(btnSetting, false);
    AnalyticsManager::LogEventLevelPassed(DataManager::CurrentLevel(), timePlay);
}

void UIManager::ShowWinPopUp(const std::any&) {
    Log::Info("SHOW WIN POP UP");
    if (auto* music = MusicManager::Instance()) music->PlayOneShot(music->winSound.Get(), MusicManager::SourceAudio::Effect);
    if (winPopUp) winPopUp->gameObject()->SetActive(true);
}

// Looks one entry ahead to choose between three paths. A won bonus level, or a next entry that is
// no bonus, goes straight to ShowAdsWinGame; an unlocked bonus is passed over; a locked one is
// offered in a box. At the end of the list the next entry is the current one, so the last ordinary
// level is simply loaded again.
void UIManager::OnClickNextLevel() {
    const int p = DataManager::CurrentLevel();
    if (LevelOrder::NumberAt(p) >= 1000) {
        ShowAdsWinGame();
        return;
    }
    const int next = LevelOrder::NumberAt(NextPosition(p));
    LevelDataObject* bonus = next > 1000 ? LevelOrder::BonusRecord(next) : nullptr;
    if (!bonus || !bonus->bonusLevel) {
        ShowAdsWinGame();
        return;
    }
    // The callbacks run later, when the HUD may be gone, so they hold a Ref and test it before
    // use.
    engine::Ref<UIManager> self(this);
    if (LevelOrder::IsUnlocked(*bonus)) {
        Interstitial(
            [self] {
                if (!self) return;
                // From 5 with an unlocked bonus at 6, play goes on at 7. The frontier is raised to
                // 7 if it was lower and is never pulled back.
                const int to = LevelOrder::Clamp(DataManager::CurrentLevel() + 2);
                DataManager::SetCurrentLevel(to);
                // Passing over the unlocked bonus entry reaches no further than the level played
                // next, so a replay unlocks nothing it has not won.
                DataManager::SetLevelUnlockAmount(std::max(DataManager::levelUnlockAmount(), to));
                self->ChangeLevel();
            },
            kPlacementNextLevel);
        return;
    }
    Log::Info("Show Pop Up bonus Level");
    UnlockLevelBonusBox* box = UnlockLevelBonusBox::Setup();
    if (!box) {
        // No offer box to show: go on as if it had been declined.
        ShowAdsWinGame();
        return;
    }
    // Copied by value, so that the unlock callback does not depend on the record pointer still
    // being valid when the player answers.
    const LevelDataObject offered = *bonus;
    engine::Ref<UnlockLevelBonusBox> boxRef(box);
    box->AddListenerUnlock([self, boxRef, offered] {
        if (!boxRef) return;
        boxRef->OnClickUnlockLevelBonus([self, offered] {
            if (!self) return;
            // Accepting at 5 makes the bonus at 6 current. If the win had set the frontier to 7,
            // it returns to 6, so that winning the bonus finds itself at the frontier and opens 7
            // in OnWin. A frontier further on is left alone.
            const int p = LevelOrder::Clamp(DataManager::CurrentLevel() + 1);
            DataManager::SetCurrentLevel(p);
            if (LevelBonusSaveData* state = BonusState()) {
                state->levelBonusUnlockedDatas.push_back(offered);
                DataManager::StringLevelbonusUnlock();
            }
            // Back onto the bonus entry only when the win stepped the frontier over it.
            if (DataManager::levelUnlockAmount() == p + 1) DataManager::SetLevelUnlockAmount(p);
            self->ChangeLevel();
        });
    });
    // Declining takes the ordinary route, which steps over the still locked bonus: from 5 to 7.
    box->AddListenerNoThank([self] {
        if (self) self->ShowAdsWinGame();
    });
    box->LoadLevelInfo(*bonus);
    box->Show();
}

// Moves on without touching the frontier. From an ordinary level at 5 it goes to 6, or to 7 when 6
// is a locked bonus. From an unlocked bonus level it jumps to the frontier, so replaying a bonus
// at 6 with the frontier at 20 leads to 20. From a bonus that is locked or has no record, the
// position stays and the same level reloads.
void UIManager::ShowAdsWinGame() {
    engine::Ref<UIManager> self(this);
    Interstitial(
        [self] {
            if (!self) return;
            int p = DataManager::CurrentLevel();
            const int L = LevelOrder::NumberAt(p);
            if (L < 1000) {
                p = LevelOrder::Clamp(p + 1);
                const int at = LevelOrder::NumberAt(p);
                if (at > 1000 && IsLockedBonus(LevelOrder::BonusRecord(at))) p = LevelOrder::Clamp(p + 1);
                DataManager::SetCurrentLevel(p);
            } else if (const LevelDataObject* bonus = LevelOrder::BonusRecord(L);
                       bonus && LevelOrder::IsUnlocked(*bonus)) {
                DataManager::SetCurrentLevel(LevelOrder::Clamp(DataManager::levelUnlockAmount()));
            }
            self->ChangeLevel();
        },
        kPlacementNextLevel);
}

// Goes back to the position this HUD started with; a frontier already raised by a win is kept.
void UIManager::OnClickRestart() {
    engine::Ref<UIManager> self(this);
    Interstitial(
        [self] {
            if (!self) return;
            DataManager::SetCurrentLevel(self->currentLevel);
            self->ChangeLevel();
        },
        kPlacementRestart);
}

void UIManager::OnClickShowHint() {
    if (!btnHint) return;
    // Disabled before the request, so a second tap cannot ask for another video, and a callback
    // that runs within the call still leaves the button enabled.
    btnHint->interactable = false;
    engine::Ref<UIManager> self(this);
    auto done = [self](bool success) {
        if (!self) return;
        // The hint is given only after a successful video, but the button comes back either way.
        if (success) {
            AnalyticsManager::LogEventClickHint(DataManager::CurrentLevel());
            Log::Info("Show video reward");
            Observer::Instance().Notify(ObserverName::SHOW_HINT);
        }
        if (self->btnHint) self->btnHint->interactable = true;
    };
    auto* ads = Ads();
    const bool accepted = ads && ads->ShowRewardedVideo(DataManager::CurrentLevel(), done, kPlacementHint);
    // A refused request, or no ads manager, must not leave the button disabled while waiting for a
    // callback.
    if (!accepted && btnHint) btnHint->interactable = true;
}

void UIManager::OnShowSelectLevel() {
    if (selectLevelPopUp) selectLevelPopUp->Show();
}

void UIManager::OnShowSetting() {
    if (SettingsDialog* dialog = SettingsDialog::Setup()) dialog->Show();
}

// The stored position is compared, not the level's number; an empty list never brings up the
// dialog.
void UIManager::LoadLevelComplete(const std::any&) {
    const int p = DataManager::CurrentLevel();
    if (std::find(showRateConfig.begin(), showRateConfig.end(), p) != showRateConfig.end()) ShowRate();
}

void UIManager::ShowRate() {
    auto* manager = Quenby::DialogManager::Instance();
    if (!manager) return;
    if (Quenby::RateGameDialog* dialog = manager->RateGameDialog()) dialog->Show();
}
