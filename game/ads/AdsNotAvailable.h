#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"
#include "game/framework/Singleton.h"

namespace Quenby {

// A short notice that no ad is available; it hides itself after `timeDuration` seconds of game
// time, so it waits while the game is paused.
class AdsNotAvailable : public Singleton<AdsNotAvailable> {
    LUMORA_OBJECT(AdsNotAvailable, Singleton<AdsNotAvailable>)
public:
    engine::Ref<engine::GameObject> templateObject;
    float timeDuration = 1.0f;
    engine::Ref<engine::GameObject> obj;
    engine::Disposable timer;

    AdsNotAvailable* Setup();
    void Show();
    void Hide();
};

}  // namespace Quenby

namespace Quenby::Ads {
using Quenby::AdsNotAvailable;
}
