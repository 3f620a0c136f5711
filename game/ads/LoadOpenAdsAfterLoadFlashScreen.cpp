/*
 * Ties the loading screen to the app-open ad. Each progress report asks the manager to show the ad
 * if it is loaded, and the message that the ad has closed lifts the minimum loading time.
 */
#include "game/ads/LoadOpenAdsAfterLoadFlashScreen.h"

#include "engine/core/Reflection.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/framework/SceneAutoLoad.h"

namespace Quenby::Ads {

LUMORA_DEFINE_TYPE(LoadOpenAdsAfterLoadFlashScreen, "Quenby.Ads.LoadOpenAdsAfterLoadFlashScreen") {
    t.Field("sceneAutoLoad", &LoadOpenAdsAfterLoadFlashScreen::sceneAutoLoad);
}

// Stands in for the editor's validation, which fills an empty loader with the one beside it.
void LoadOpenAdsAfterLoadFlashScreen::Awake() {
    if (!sceneAutoLoad) sceneAutoLoad = GetComponent<SceneAutoLoad>();
}

void LoadOpenAdsAfterLoadFlashScreen::Start() {
    if (!sceneAutoLoad) return;
    // The listener captures nothing of this component and finds the manager afresh at each report,
    // so it tolerates either being gone.
    sceneAutoLoad->onLoadingProgress.AddListener([](float) {
        if (auto* manager = AppOpenAdManager::Instance()) manager->ShowAOAIfLoadedInLoadingTime();
    });
}

void LoadOpenAdsAfterLoadFlashScreen::SkipFlashScreen() {
    if (sceneAutoLoad) sceneAutoLoad->skipMinLoadingTime = true;
}

void LoadOpenAdsAfterLoadFlashScreen::HandleAppOpenAdMessage(const GameMessages::AppOpenAdMessage& msg) {
    if (msg.AppOpenAdState == AppOpenAdState::CLOSED) SkipFlashScreen();
}

}  // namespace Quenby::Ads
