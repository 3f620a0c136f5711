/*
 * Registers its own object as a target with a UIController when it awakes, preferring one among
 * its parents.
 */
#include "game/screens/TargetObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"
#include "game/screens/UIController.h"

LUMORA_DEFINE_TYPE(TargetObject, "TargetObject") {}

void TargetObject::Awake() {
    UIController* controller = gameObject()->GetComponentInParent<UIController>();
    if (!controller) {
        // Outside a controller's hierarchy, the first controller whose object is named "World" is
        // taken; without one, the target gets no indicator.
        for (UIController* c : engine::Object::FindObjectsOfType<UIController>(true))
            if (c->gameObject()->GetName() == "World") {
                controller = c;
                break;
            }
    }
    if (!controller) {
        engine::Log::Error("No UIController component found", this);
        return;
    }
    controller->AddTargetIndicator(gameObject());
}
