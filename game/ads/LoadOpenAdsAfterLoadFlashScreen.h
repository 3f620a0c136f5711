#pragma once
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/GameMessages.h"

class SceneAutoLoad;

namespace Quenby::Ads {

// The splash hook on the loading scene: while the game scene loads it asks for the one
// app-open ad of the launch.
class LoadOpenAdsAfterLoadFlashScreen : public engine::MonoBehaviour {
    LUMORA_OBJECT(LoadOpenAdsAfterLoadFlashScreen, engine::MonoBehaviour)
public:
    engine::Ref<SceneAutoLoad> sceneAutoLoad;

    void Awake() override;
    void Start() override;
    void SkipFlashScreen();
    void HandleAppOpenAdMessage(const GameMessages::AppOpenAdMessage& msg);
};

}  // namespace Quenby::Ads
