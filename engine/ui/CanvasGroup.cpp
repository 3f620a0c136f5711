/*
 * Registers the group's fields for reflection and climbs from an object through its parents to
 * decide whether interaction is allowed.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

LUMORA_DEFINE_TYPE(CanvasGroup, "engine.CanvasGroup") {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* g = object; g; g = g->parent())
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            // Tested before ignoreParentGroups, so a locked group refuses even when it ignores its
            // parents.
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    return true;
}

}  // namespace engine
