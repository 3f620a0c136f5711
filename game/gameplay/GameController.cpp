/*
 * Holds state shared across the game scene and runs the visual side of a win. Start subscribes to
 * WIN and loads the bonus state; a WIN notification then stops the zoom views, and OnDestroy ends
 * the subscription and both flash tweens. Splash is a chain of fade in, the caller's callback and
 * fade out.
 */
#include "game/gameplay/GameController.h"

#include "engine/core/Reflection.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/LevelDatabase.h"
#include "game/gameplay/MultiTouchScrollRect.h"
#include "game/gameplay/Vistrel.h"
#include "game/screens/RewardDatabase.h"

using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

LUMORA_DEFINE_TYPE(GameController, "GameController") {
    t.Field("levelDatabase", &GameController::levelDatabase);
    t.Field("rewardDatabase", &GameController::rewardDatabase);
    t.Field("vistrel", &GameController::vistrel);
    t.Field("multiTouchScrollRect", &GameController::multiTouchScrollRect);
    t.Field("splashImage", &GameController::splashImage);
    t.Field("mainCanvas", &GameController::mainCanvas);
    t.Field("confettis", &GameController::confettis);
    t.Field("startMovePoint", &GameController::startMovePoint);
    t.Field("endMovePoint", &GameController::endMovePoint);
}

void GameController::Start() {
    Observer::Instance().AddObserver(ObserverName::WIN, Observer::CallBackObserver::Bind(this, &GameController::OnWin));
    if (splashImage) {
        // Only the alpha is cleared, so the flash keeps the colour set on the image.
        engine::Color c = splashImage->color;
        c.a = 0;
        splashImage->color = c;
    }
    // DataManager::StringLevelbonusUnlock writes this copy back, so changes to it stay unsaved
    // until that is called.
    levelBonusSaveData = DataManager::GetLevelBonusUnlockSave();
}

void GameController::OnDestroy() {
    // Observer lives for the whole run, so a callback left behind would outlast this object.
    // Removal goes by equality, so this Bind must name the same object and method as the one in
    // Start.
    Observer::Instance().RemoveObserver(ObserverName::WIN, Observer::CallBackObserver::Bind(this, &GameController::OnWin));
    tweenSplash.Kill();
    tweenSplash1.Kill();
}

void GameController::OnWin(const std::any&) {
    if (vistrel) vistrel->SetEnabled(false);
    if (multiTouchScrollRect) multiTouchScrollRect->vertical = false;
}

engine::Tween GameController::FadeSplash(float alpha) {
    // The tween's functions hold a Ref copy and test it on each use, because the image can be
    // destroyed while the fade is running.
    engine::Ref<engine::Image> image = splashImage;
    return engine::DOTween::To<float>(
               [image]() { return image ? image->color.a : 0.0f; },
               [image](float a) {
                   if (image) image->color.a = a;
               },
               alpha, kSplashFade)
        .SetTarget(image.Get());
}

void GameController::Splash(std::function<void()> actionComplete) {
    if (!splashImage) {
        engine::Log::Warning("GameController has no splash image to flash", this);
        // The caller's next step must not depend on the flash, so the callback runs at once here.
        if (actionComplete) actionComplete();
        return;
    }
    engine::Ref<GameController> self(this);
    tweenSplash = FadeSplash(kSplashAlpha).OnComplete([self, actionComplete = std::move(actionComplete)]() {
        // The callback may destroy this controller, so self is tested after it and not before.
        if (actionComplete) actionComplete();
        if (self) self->tweenSplash1 = self->FadeSplash(0);
    });
}

void GameController::Confetti() {
    for (auto& confetti : confettis)
        if (confetti) confetti->Play();
}
