#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

// An orbit camera driven by the mouse: sideways turns about its own position, up and down
// swings about the world origin.
class CameraMover : public engine::MonoBehaviour {
    LUMORA_OBJECT(CameraMover, engine::MonoBehaviour)
public:
    engine::Ref<engine::GameObject> player;
    float sensitivity = 1;

    void Awake() override { player = gameObject(); }
    void Update() override;
};
