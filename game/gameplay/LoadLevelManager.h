#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/SingletonSceneObject.h"
#include "game/gameplay/LevelId.h"

class SceneAutoLoad;

// Sits in the loading scene and outlives it: every launch resumes play at the unlock frontier,
// then lets the loading scene's loader activate the game scene.
class LoadLevelManager : public SingletonSceneObject<LoadLevelManager> {
    LUMORA_OBJECT(LoadLevelManager, SingletonSceneObject<LoadLevelManager>)
public:
    std::vector<LevelId> levels;
    engine::Ref<SceneAutoLoad> sceneAutoLoad;
    // Cleared by the level spawner on the first frame of a game scene.
    bool firstLoad = true;

    void Awake() override;
    void Start() override;
};
