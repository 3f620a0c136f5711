/*
 * Waits a short unscaled delay, then loads the chosen scene additively. OnStartTimer first marks a
 * scene that is already open, and LoadScene uses that mark to skip, reload or load. With
 * setActiveAfterLoad on, the ActiveAfterLoad coroutine holds activation and reports progress until
 * its conditions are met; otherwise the load is left to run by itself.
 */
#include "game/framework/SceneAutoLoad.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/rx/Observable.h"
#include "engine/time/Time.h"

LUMORA_DEFINE_TYPE(SceneAutoLoad, "SceneAutoLoad") {
    t.Field("sceneNameToLoad", &SceneAutoLoad::sceneNameToLoad);
    t.Field("minLoadingTime", &SceneAutoLoad::minLoadingTime);
    t.Field("delayLoadingTime", &SceneAutoLoad::delayLoadingTime);
    t.Field("skipMinLoadingTime", &SceneAutoLoad::skipMinLoadingTime);
    t.Field("allowReload", &SceneAutoLoad::allowReload);
    t.Field("setActiveAfterLoad", &SceneAutoLoad::setActiveAfterLoad);
    t.Field("autoUnload", &SceneAutoLoad::autoUnload);
    t.Field("allowNextScene", &SceneAutoLoad::allowNextScene);
    t.Field("isLoaded", &SceneAutoLoad::isLoaded);
    t.Field("onLoadingProgress", &SceneAutoLoad::onLoadingProgress);
    t.Field("onLoadSuccess", &SceneAutoLoad::onLoadSuccess);
    t.Method("LoadScene", &SceneAutoLoad::LoadScene);
}

LUMORA_DEFINE_TYPE(PersistentRoot, "PersistentRoot") {}
LUMORA_DEFINE_TYPE(EditorHelper, "EditorHelper") {}

void SceneAutoLoad::Start() {
    // The start timer is not tied to this component, but it must not reach a destroyed one.
    engine::Ref<SceneAutoLoad> self(this);
    // An editor delay of 2 gives 2.15 seconds, and 0 still waits 0.15.
    double delay = static_cast<double>(delayLoadingTime) + kExtraDelay;
    engine::Observable<long long>::Timer(delay, engine::Scheduler::MainThreadIgnoreTimeScale()).Subscribe([self](long long) {
        if (self) self->OnStartTimer();
    });
}

void SceneAutoLoad::OnStartTimer() {
    std::string name = engine::EnumToString(sceneNameToLoad);
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        if (engine::SceneManager::GetSceneAt(i).name() == name) isLoaded = true;
    LoadScene();
}

void SceneAutoLoad::LoadScene() {
    std::string name = engine::EnumToString(sceneNameToLoad);
    if (allowReload && isLoaded && autoUnload) engine::SceneManager::UnloadSceneAsync(name);
    // With allowReload off, an open scene ends the call here; with it on, a second load follows
    // even when autoUnload is off.
    if (isLoaded && !allowReload) return;
    auto operation = engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    // Set when the load is requested, not when it ends, so a second call during loading already
    // counts the scene as loaded.
    isLoaded = true;
    if (setActiveAfterLoad && operation) StartCoroutine(ActiveAfterLoad(operation));
}

float SceneAutoLoad::LoadingProgress(float loadTime) const {
    if (!(minLoadingTime > 0)) return 1.0f;
    // Not capped: with a minimum of 6, 3 seconds give 0.5 and 9 give 1.5.
    return loadTime / minLoadingTime;
}

engine::Routine SceneAutoLoad::ActiveAfterLoad(std::shared_ptr<engine::AsyncOperation> operation) {
    float loadTime = 0;
    operation->SetAllowSceneActivation(false);
    while (!operation->isDone()) {
        // skipMinLoadingTime waives the wait only; the reported progress still counts against
        // minLoadingTime.
        bool timeMet = loadTime >= minLoadingTime || skipMinLoadingTime;
        if (operation->progress() >= 0.9f && timeMet && allowNextScene) {
            operation->SetAllowSceneActivation(true);
            onLoadSuccess.Invoke();
        }
        loadTime += engine::Time::deltaTime();
        onLoadingProgress.Invoke(LoadingProgress(loadTime));
        co_await engine::NextFrame{};
    }
}

void PersistentRoot::Awake() { DontDestroyOnLoad(gameObject()); }
