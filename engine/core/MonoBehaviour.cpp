#include "engine/core/MonoBehaviour.h"

#include "engine/core/Reflection.h"

namespace engine {

LUMORA_DEFINE_TYPE(MonoBehaviour, "engine.MonoBehaviour") {}

// StartCoroutine and the other routine members live with the routines (engine/async).

}  // namespace engine
