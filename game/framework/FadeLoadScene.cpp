/*
 * Builds the overlay object for a fade and keeps the flag that admits one fade at a time. The flag
 * lives in a module of the current runtime; Fade raises it and the Fader lowers it through
 * DoneFading.
 */
#include "game/framework/FadeLoadScene.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/framework/Fader.h"

namespace {
struct FadeState final : engine::RuntimeModule {
    explicit FadeState(engine::Runtime&) {}
    bool fading = false;
};
FadeState& State() { return engine::Runtime::Current().Module<FadeState>(); }
}  // namespace

bool FadeLoadScene::areWeFading() { return State().fading; }

void FadeLoadScene::DoneFading() { State().fading = false; }

void FadeLoadScene::Fade(const std::string& scene, engine::Color col, float multiplier,
                         std::function<void()> actionComplete) {
    // A request made during a fade is dropped together with its actionComplete, which will not be
    // called.
    if (State().fading) {
        engine::Log::Info("Already Fading");
        return;
    }
    engine::GameObject* go = engine::GameObject::CreateUI("Fader");
    go->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    Fader* fader = go->AddComponent<Fader>();
    go->AddComponent<engine::CanvasGroup>();
    go->AddComponent<engine::Image>();
    fader->fadeScene = scene;
    fader->fadeDamp = multiplier;
    fader->fadeColor = col;
    fader->start = true;
    State().fading = true;
    // InitiateFader looks up the canvas, canvas group and image, so they are added before it.
    // start is already set too, since the fade routine waits for it.
    fader->InitiateFader(std::move(actionComplete));
}
