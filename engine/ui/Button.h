#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A control that raises onClick when clicked with the primary button while interactable.
class Button : public Selectable, public IPointerClickHandler {
    LUMORA_OBJECT(Button, Selectable)
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks it from code (same rules as a pointer click).
    void Press();
};

}  // namespace engine
