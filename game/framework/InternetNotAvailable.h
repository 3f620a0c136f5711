#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/Singleton.h"

namespace Quenby {

// The overlay shown while the device is offline. Made from its template at the first offline
// sample, then only shown and hidden; each change is announced on the message router.
class InternetNotAvailable : public Singleton<InternetNotAvailable> {
    LUMORA_OBJECT(InternetNotAvailable, Singleton<InternetNotAvailable>)
public:
    engine::Ref<engine::GameObject> prefab;
    engine::Ref<engine::GameObject> obj;

    void ShowLoading();
    void HideLoading();
    void Setup();
};

}  // namespace Quenby
