#pragma once
#include <memory>

#include "engine/async/Routine.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "game/framework/SceneName.h"

// Loads a scene beside the loading scene, optionally holding its activation until loading is
// done, a minimum time has passed (unless waived) and another part of the game allows it.
class SceneAutoLoad : public engine::MonoBehaviour {
    LUMORA_OBJECT(SceneAutoLoad, engine::MonoBehaviour)
public:
    SceneName sceneNameToLoad = SceneName::Preload;
    float minLoadingTime = 6;
    float delayLoadingTime = 0;
    bool skipMinLoadingTime = false;
    bool allowReload = false;
    bool setActiveAfterLoad = false;
    bool autoUnload = true;
    bool allowNextScene = false;
    bool isLoaded = false;
    engine::UIEvent<float> onLoadingProgress;
    engine::UIEvent<> onLoadSuccess;

    // Added to the editor delay before the load starts.
    static constexpr float kExtraDelay = 0.15f;

    void Start() override;
    void LoadScene();
    engine::Routine ActiveAfterLoad(std::shared_ptr<engine::AsyncOperation> operation);

    // loadTime / minLoadingTime, with a minimum of 0 or less counting as already met.
    [[nodiscard]] float LoadingProgress(float loadTime) const;

private:
    void OnStartTimer();
};

// Keeps its object alive across scene loads.
class PersistentRoot : public engine::MonoBehaviour {
    LUMORA_OBJECT(PersistentRoot, engine::MonoBehaviour)
public:
    void Awake() override;
};

// Names for editor tooling; nothing at run time.
class EditorHelper : public engine::MonoBehaviour {
    LUMORA_OBJECT(EditorHelper, engine::MonoBehaviour)
public:
    static constexpr const char* kMenuRoot = "Tools/";
    static constexpr const char* kPrefsMenu = "Tools/Clear Player Prefs";
};
