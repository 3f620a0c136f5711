#pragma once
#include "game/framework/SingletonSceneObject.h"
#include "game/screens/LoadingBox.h"

// A scene-object access point to the loading box; it has no behaviour of its own and nothing in
// the game uses it.
class LoadingUI : public SingletonSceneObject<LoadingBox> {
    LUMORA_OBJECT(LoadingUI, SingletonSceneObject<LoadingBox>)
};
