#pragma once
#include "game/framework/SingletonSceneObject.h"
#include "game/gameplay/MinMax.h"

// The zoom view of the level picture; only what the level spawner sets on it so far.
class Vistrel : public SingletonSceneObject<Vistrel> {
    LUMORA_OBJECT(Vistrel, SingletonSceneObject<Vistrel>)
public:
    float defaultZoom = 1;
    MinMax minMaxZoom{1, 3};
};
