/*
 * Shows a pointing hand after a stretch of play with no item tap. Start subscribes to three
 * notices and loads the countdown, Update runs it down frame by frame, and the notice handlers
 * steer it through timeCount and isShowHint. A tap reloads the countdown, while an active hint
 * only pauses it, so the count goes on from where it stood.
 */
#include "game/gameplay/WaitShowTutorial.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/time/Time.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/screens/UIManager.h"

using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

LUMORA_DEFINE_TYPE(WaitShowTutorial, "WaitShowTutorial") {
    t.Field("waitTime", &WaitShowTutorial::waitTime);
    t.Field("showAllLevel", &WaitShowTutorial::showAllLevel);
    t.Field("hand", &WaitShowTutorial::hand);
    t.Field("btnHint", &WaitShowTutorial::btnHint);
    t.Field("levelShow", &WaitShowTutorial::levelShow);
}

void WaitShowTutorial::Start() {
    auto& bus = Observer::Instance();
    bus.AddObserver(ObserverName::CLICK_FIND_ITEM, Observer::CallBackObserver::Bind(this, &WaitShowTutorial::OnClickItem));
    bus.AddObserver(ObserverName::SHOW_HINT, Observer::CallBackObserver::Bind(this, &WaitShowTutorial::ShowHint));
    bus.AddObserver(ObserverName::HINT_DISABLE, Observer::CallBackObserver::Bind(this, &WaitShowTutorial::HintDisable));
    timeCount = waitTime;
    if (DataManager::CurrentLevel() == 1 && btnHint) btnHint->SetActive(false);
}

void WaitShowTutorial::OnDestroy() {
    auto& bus = Observer::Instance();
    // Each pair of name and method has to match one added in Start, or the bus would keep a
    // callback bound to a destroyed object.
    bus.RemoveObserver(ObserverName::CLICK_FIND_ITEM,
                       Observer::CallBackObserver::Bind(this, &WaitShowTutorial::OnClickItem));
    bus.RemoveObserver(ObserverName::SHOW_HINT, Observer::CallBackObserver::Bind(this, &WaitShowTutorial::ShowHint));
    bus.RemoveObserver(ObserverName::HINT_DISABLE,
                       Observer::CallBackObserver::Bind(this, &WaitShowTutorial::HintDisable));
}

void WaitShowTutorial::OnClickItem(const std::any&) {
    timeCount = waitTime;
    if (hand) hand->SetActive(false);
}

void WaitShowTutorial::ShowHint(const std::any&) {
    isShowHint = true;
    if (hand) hand->SetActive(false);
}

void WaitShowTutorial::HintDisable(const std::any&) { isShowHint = false; }

void WaitShowTutorial::Update() {
    if (isShowHint) return;
    // The saved position is read each frame: the level list may change it mid-scene.
    const int position = DataManager::CurrentLevel();
    if (!showAllLevel && std::find(levelShow.begin(), levelShow.end(), position) == levelShow.end()) return;
    // Position 1 gets no nudge, even when showAllLevel is on or levelShow contains it.
    if (position == 1) return;
    if (timeCount < 0) return;
    timeCount -= engine::Time::deltaTime();
    // With waitTime 2 and frames of 0.5 s, the fourth frame brings the count to 0 and shows the
    // hand. The next takes it to -0.5, and from then on the check above returns early until a tap
    // reloads it.
    if (timeCount > 0 || !hand || hand->activeSelf()) return;
    const UIManager* hud = UIManager::Instance();
    if (hud && hud->isWin) return;
    hand->SetActive(true);
}
