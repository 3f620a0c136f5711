/*
 * Awake keeps the object across scene loads and moves the saved play position to the unlock
 * amount, and Start then releases the scene loader.
 */
#include "game/gameplay/LoadLevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/framework/SceneAutoLoad.h"
#include "game/gameplay/DataManager.h"

LUMORA_DEFINE_TYPE(LoadLevelManager, "LoadLevelManager") {
    t.Field("levels", &LoadLevelManager::levels);
    t.Field("sceneAutoLoad", &LoadLevelManager::sceneAutoLoad);
    t.Field("firstLoad", &LoadLevelManager::firstLoad);
}

void LoadLevelManager::Awake() {
    DontDestroyOnLoad(gameObject());
    DataManager::SetCurrentLevel(DataManager::levelUnlockAmount());
}

void LoadLevelManager::Start() {
    // Without a loader the position set in Awake still stands; only the release is skipped.
    if (sceneAutoLoad) sceneAutoLoad->allowNextScene = true;
    else engine::Log::Error("LoadLevelManager has no scene loader to release", this);
}
