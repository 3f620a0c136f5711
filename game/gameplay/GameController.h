#pragma once
#include <any>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/framework/SingletonSceneObject.h"
#include "game/gameplay/LevelBonusSaveData.h"

namespace engine {
class Canvas;
class Image;
class ParticleSystem;
class Transform;
}  // namespace engine
class LevelDatabase;
class RewardDatabase;
class MultiTouchScrollRect;
class Vistrel;

// The game scene's holder of the level catalogue, the live bonus state and the zoom views, with
// the flash and confetti of a win.
class GameController : public SingletonSceneObject<GameController> {
    LUMORA_OBJECT(GameController, SingletonSceneObject<GameController>)
public:
    engine::Ref<LevelDatabase> levelDatabase;
    // The icons of the reward widgets.
    engine::Ref<RewardDatabase> rewardDatabase;
    // Loaded at start; every screen of this scene changes this one copy.
    LevelBonusSaveData levelBonusSaveData;
    engine::Ref<Vistrel> vistrel;
    engine::Ref<MultiTouchScrollRect> multiTouchScrollRect;
    engine::Ref<engine::Image> splashImage;
    engine::Ref<engine::Canvas> mainCanvas;
    std::vector<engine::Ref<engine::ParticleSystem>> confettis;
    engine::Ref<engine::Transform> startMovePoint;
    engine::Ref<engine::Transform> endMovePoint;
    engine::Tween tweenSplash;
    engine::Tween tweenSplash1;

    static constexpr float kSplashAlpha = 0.9f;
    static constexpr float kSplashFade = 0.5f;

    void Start() override;
    void OnDestroy() override;

    void OnWin(const std::any& data);
    // Fades the flash in, calls `actionComplete` at full flash, then fades it out.
    void Splash(std::function<void()> actionComplete = {});
    void Confetti();

private:
    engine::Tween FadeSplash(float alpha);
};
