#include "game/ads/AdvertisementSample.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "game/ads/Advertisements.h"
#include "game/framework/SceneName.h"

LUMORA_DEFINE_TYPE(AdvertisementSample, "AdvertisementSample") { t.Method("ShowInter", &AdvertisementSample::ShowInter); }

void AdvertisementSample::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::A)) ShowInter();
}

void AdvertisementSample::ShowInter() {
    auto* ads = Quenby::Ads::Advertisements::Instance();
    if (!ads) return;
    ads->ShowInterstitial(0, &AdvertisementSample::OnInterstitialClosed, "", true, true);
}

void AdvertisementSample::OnInterstitialClosed() {
    engine::Log::Info("ShowInterstitial");
    engine::SceneManager::LoadScene(engine::EnumToString(SceneName::Menu));
}
