#pragma once
#include "engine/core/MonoBehaviour.h"

// A component that can refresh its text from the localisation table.
class LocalizeBehaviour : public engine::MonoBehaviour {
    LUMORA_OBJECT(LocalizeBehaviour, engine::MonoBehaviour)
public:
    virtual void OnLocalize() = 0;
};
