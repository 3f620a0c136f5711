#pragma once
#include <string>

#include "game/framework/BackKeyScene.h"
#include "game/framework/BackObj.h"

// The back-key scene component that game code uses. Adds to its twin the A-key dump of the
// stack and the previous-scene bookkeeping.
class BaseScenes : public BackKeyScene<BackObj> {
    LUMORA_OBJECT(BaseScenes, BackKeyScene<BackObj>)
public:
    void Update() override;
    // Records the active scene as the one before `sceneName`; it loads nothing.
    void LoadSceneSavePrev(const std::string& sceneName);
    void LoadScene(const std::string& sceneName);
};
