#pragma once
#include "engine/core/TypeMacros.h"
#include "engine/async/Routine.h"
#include "engine/core/Component.h"

namespace engine {

// A scripted component: adds routines to the lifecycle of Component.
class MonoBehaviour : public Component {
    LUMORA_OBJECT(MonoBehaviour, Component)
public:

    // Runs the routine's first step now, up to its first wait. On an inactive object it logs an
    // error and returns an empty handle.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

};

}  // namespace engine
