#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/Singleton.h"

namespace Quenby {

// The full-screen cover shown while an accepted interstitial is being prepared. Made from its
// template on first use.
class LoadingAdsCanvas : public Singleton<LoadingAdsCanvas> {
    LUMORA_OBJECT(LoadingAdsCanvas, Singleton<LoadingAdsCanvas>)
public:
    engine::Ref<engine::GameObject> templateObject;
    engine::Ref<engine::GameObject> obj;

    LoadingAdsCanvas* Setup();
    void ShowLoading();
    void HideLoading();
};

}  // namespace Quenby

namespace Quenby::Ads {
using Quenby::LoadingAdsCanvas;
}
