#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeMacros.h"

namespace engine {

// Routines live one floor up (engine/async/Routine.h); a behaviour that writes or starts one
// includes that header.
class Coroutine;
class Routine;

// A scripted component: adds routines to the lifecycle of Component.
class MonoBehaviour : public Component {
    LUMORA_OBJECT(MonoBehaviour, Component)
public:

    // Runs the routine's first step now, up to its first wait. On an inactive object it logs an
    // error and returns an empty handle. Defined with the routines (engine/async).
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

};

}  // namespace engine
