/*
 * Runs the overlay's alpha up to 1, calls back once, holds there, and runs it down to 0 after a
 * scene has loaded. InitiateFader starts the covering routine, and the sceneLoaded handler flips
 * isFadeIn. The routines work on shared fields, so that flip also turns round one that is already
 * looping.
 */
#include "game/framework/Fader.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/MathReflection.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/framework/FadeLoadScene.h"

LUMORA_DEFINE_TYPE(Fader, "Fader") {
    t.Field("start", &Fader::start);
    t.Field("fadeDamp", &Fader::fadeDamp);
    t.Field("fadeScene", &Fader::fadeScene);
    t.Field("fadeColor", &Fader::fadeColor);
}

void Fader::InitiateFader(std::function<void()> actionComplete) {
    // Without this the scene change would destroy the overlay in the middle of its work.
    engine::Object::DontDestroyOnLoad(gameObject());
    myCanvas = GetComponent<engine::CanvasGroup>();
    if (gameObject()->GetComponentInChildren<engine::Canvas>()) {
        bg = GetComponent<engine::Image>();
        if (bg) bg->color = fadeColor;
    }
    if (myCanvas && bg) {
        myCanvas->alpha = 0;
        StartCoroutine(FadeRoutine(std::move(actionComplete)));
    } else {
        engine::Log::Warning("Something is missing please reimport the package.", this);
    }
}

void Fader::OnEnable() {
    // The id is kept because OnDisable needs it to remove this very handler.
    sceneLoadedId_ = engine::SceneManager::sceneLoaded().Add([self = engine::Ref<Fader>(this)](engine::Scene,
                                                                                                 engine::LoadSceneMode) {
        if (!self) return;
        self->StartCoroutine(self->FadeRoutine({}));
        self->isFadeIn = true;
    });
}

void Fader::OnDisable() {
    engine::SceneManager::sceneLoaded().Remove(sceneLoadedId_);
    sceneLoadedId_ = 0;
}

engine::Routine Fader::FadeRoutine(std::function<void()> actionComplete) {
    while (!start) co_await engine::NextFrame{};
    lastTime = engine::Time::time();
    for (;;) {
        float delta = engine::Time::time() - lastTime;
        bool done = false;
        if (!isFadeIn) {
            // The change follows elapsed time: with fadeDamp 2 a step of 0.1 s adds 0.2, so
            // covering takes about 0.5 s. The clamp yields exactly 1, which lets the equality test
            // below succeed.
            alpha = std::min(alpha + fadeDamp * delta, 1.0f);
            if (alpha == 1.0f && !startedLoading) {
                // The loop keeps running while the screen is covered, so this flag stops the
                // callback from firing again every frame.
                startedLoading = true;
                if (actionComplete) actionComplete();
            }
        } else {
            alpha -= fadeDamp * delta;
            if (alpha <= 0) alpha = 0;
            done = alpha == 0;
        }
        lastTime = engine::Time::time();
        if (myCanvas) myCanvas->alpha = alpha;
        if (done) break;
        co_await engine::NextFrame{};
    }
    // The flag is lowered before the overlay goes, so a new fade is accepted from here on.
    FadeLoadScene::DoneFading();
    engine::Log::Info("Your scene has been loaded , and fading in has just ended", this);
    engine::Object::Destroy(gameObject());
}
