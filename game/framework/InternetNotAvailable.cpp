/*
 * Creates, shows and hides the offline overlay. Calls may repeat freely, since showing and hiding
 * act and send their message only when the overlay's active state has to change.
 */
#include "game/framework/InternetNotAvailable.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"
#include "game/framework/GameMessages.h"
#include "game/framework/GameUtils.h"

namespace Quenby {

LUMORA_DEFINE_TYPE(InternetNotAvailable, "Quenby.InternetNotAvailable") {
    t.Field("prefab", &InternetNotAvailable::prefab);
    t.Field("obj", &InternetNotAvailable::obj);
}

void InternetNotAvailable::Setup() {
    // An existing copy is reused, so repeated calls do not stack overlays.
    if (obj) return;
    if (!prefab) {
        engine::Log::Error("InternetNotAvailable has no overlay template to show", this);
        return;
    }
    obj = engine::Object::Instantiate(prefab.Get());
}

void InternetNotAvailable::ShowLoading() {
    Setup();
    if (obj && !obj->activeInHierarchy()) {
        obj->SetActive(true);
        engine::Log::Info("No internet connection: showing the overlay");
        GameUtils::RaiseMessage(GameMessages::InternetMessage{false});
    }
}

void InternetNotAvailable::HideLoading() {
    // Setup is not called here: a run that was never offline has no overlay, so nothing is made,
    // hidden or announced.
    if (obj && obj->activeInHierarchy()) {
        obj->SetActive(false);
        engine::Log::Info("Internet connection back: hiding the overlay");
        GameUtils::RaiseMessage(GameMessages::InternetMessage{true});
    }
}

}  // namespace Quenby
