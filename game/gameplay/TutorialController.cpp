/*
 * Leads the player through a fixed list of items, one at a time. Start disables the button of each
 * listed item and teaches the first; every COMPLETE_FIND_ONE_ITEM notice then advances
 * `currentIndex` and teaches the next. Teaching an item means pointing the hint at it and enabling
 * its button.
 */
#include "game/gameplay/TutorialController.h"

#include "engine/core/Reflection.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/LevelManager.h"

using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

LUMORA_DEFINE_TYPE(TutorialController, "TutorialController") {
    t.Field("levelManager", &TutorialController::levelManager);
    t.Field("itemFinds", &TutorialController::itemFinds);
}

void TutorialController::Start() {
    Observer::Instance().AddObserver(ObserverName::COMPLETE_FIND_ONE_ITEM,
                                     Observer::CallBackObserver::Bind(this, &TutorialController::ShowNextTutorial));
    // This must come before the first Teach call, which enables one button again.
    for (auto& item : itemFinds)
        if (item) item->SetActiveButton(false);
    if (itemFinds.empty()) return;
    Teach(itemFinds.front().Get());
}

void TutorialController::OnDestroy() {
    Observer::Instance().RemoveObserver(ObserverName::COMPLETE_FIND_ONE_ITEM,
                                        Observer::CallBackObserver::Bind(this, &TutorialController::ShowNextTutorial));
}

void TutorialController::ShowNextTutorial(const std::any&) {
    ++currentIndex;
    // Once the list is used up, further finds only raise the index; no hint is shown and no zoom
    // notice is sent.
    if (currentIndex >= static_cast<int>(itemFinds.size())) return;
    Teach(itemFinds[currentIndex].Get());
    // SpawnLevelManager answers this by enabling the zoom view, which it leaves off at the first
    // position.
    Observer::Instance().Notify(ObserverName::ALLOW_ZOOM);
}

void TutorialController::Teach(ItemFind* item) {
    // An empty slot teaches nothing, but the index still counts it.
    if (!item) return;
    if (levelManager) levelManager->TargetShowHint(item);
    item->SetActiveButton(true);
}
