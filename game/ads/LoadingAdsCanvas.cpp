/*
 * Creates the loading cover from its template on first need, then only switches that one instance
 * on and off.
 */
#include "game/ads/LoadingAdsCanvas.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace Quenby {

LUMORA_DEFINE_TYPE(LoadingAdsCanvas, "Quenby.LoadingAdsCanvas") {
    t.Field("template", &LoadingAdsCanvas::templateObject);
}

// Returns the component on the instance, not this singleton; null when there is no template or the
// instance carries no such component.
LoadingAdsCanvas* LoadingAdsCanvas::Setup() {
    if (!obj) {
        if (!templateObject) {
            engine::Log::Warning("LoadingAdsCanvas has no template to show", this);
            return nullptr;
        }
        // Under the singleton's own object, so the cover lasts as long as the service.
        obj = engine::Object::Instantiate(templateObject.Get(), transform());
    }
    return obj ? obj->GetComponent<LoadingAdsCanvas>() : nullptr;
}

void LoadingAdsCanvas::ShowLoading() {
    Setup();
    if (obj) obj->SetActive(true);
}

void LoadingAdsCanvas::HideLoading() {
    // Hiding never creates the cover, so a call before the first ShowLoading does nothing.
    if (obj) obj->SetActive(false);
}

}  // namespace Quenby
