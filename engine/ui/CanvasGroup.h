#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades, locks or lets clicks pass through a whole branch of UI.
class CanvasGroup : public Component {
    LUMORA_OBJECT(CanvasGroup, Component)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups above this one have no say over its branch.
    bool ignoreParentGroups = false;

    // Whether the groups over `object` (up to one that ignores its parents) allow interaction.
    [[nodiscard]] static bool AllowsInteraction(const class GameObject* object);
};

}  // namespace engine
