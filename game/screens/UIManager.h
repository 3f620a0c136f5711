#pragma once
#include "game/framework/SingletonSceneObject.h"

// The in-game HUD; only the win flag that the gameplay reads so far.
class UIManager : public SingletonSceneObject<UIManager> {
    LUMORA_OBJECT(UIManager, SingletonSceneObject<UIManager>)
public:
    // Set once the level is won.
    bool isWin = false;
};
