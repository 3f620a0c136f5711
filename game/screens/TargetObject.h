#pragma once
#include "engine/core/MonoBehaviour.h"

// Marks an object that gets an indicator on the interface; it registers once, when created.
class TargetObject : public engine::MonoBehaviour {
    LUMORA_OBJECT(TargetObject, engine::MonoBehaviour)
public:
    void Awake() override;
};
