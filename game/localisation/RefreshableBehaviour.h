#pragma once
#include "engine/core/MonoBehaviour.h"

// A component that can be asked to refresh what it shows.
class RefreshableBehaviour : public engine::MonoBehaviour {
    LUMORA_OBJECT(RefreshableBehaviour, engine::MonoBehaviour)
public:
    virtual void OnRefresh() = 0;
};
