#include "engine/core/MonoBehaviour.h"

#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"

namespace engine {

LUMORA_DEFINE_TYPE(MonoBehaviour, "engine.MonoBehaviour") {}

Coroutine MonoBehaviour::StartCoroutine(Routine routine) { return Runtime::Current().StartRoutine(*this, std::move(routine)); }

void MonoBehaviour::StopCoroutine(const Coroutine& routine) {
    if (routine && routine.State()->owner == this) Runtime::Current().StopRoutine(routine);
}

void MonoBehaviour::StopAllCoroutines() { Runtime::Current().StopRoutinesOf(this); }

}  // namespace engine
