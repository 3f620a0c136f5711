#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/framework/SingletonSceneObject.h"

namespace engine {
class DOTweenAnimation;
class Image;
class ParticleSystem;
}  // namespace engine

// The celebration played before the in-level interstitial: picture, dimmed background,
// confetti and an input blocker. It hands control back 1.2 s of game time after it starts.
class LoadToShowAds : public SingletonSceneObject<LoadToShowAds> {
    LUMORA_OBJECT(LoadToShowAds, SingletonSceneObject<LoadToShowAds>)
public:
    engine::Ref<engine::Image> blockRaycast;
    engine::Ref<engine::Image> awesomeImage;
    engine::Ref<engine::Image> bg;
    std::vector<engine::Ref<engine::DOTweenAnimation>> anim;
    std::vector<engine::Ref<engine::ParticleSystem>> confeties;
    engine::Tween tweenFade1;
    engine::Tween tweenFade2;
    engine::Tween tweenFade3;
    engine::Tween tweenFade4;

    void Show(std::function<void()> actionComplete);
};
