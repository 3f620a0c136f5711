#pragma once
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Base of the controls. A control takes presses even while not interactable (so nothing under
// it gets them); it just does nothing with them.
class Selectable : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    LUMORA_OBJECT(Selectable, MonoBehaviour)
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    // Interactable, and no canvas group above forbids it.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool IsActive() const { return isActiveAndEnabled(); }
    [[nodiscard]] bool isPointerInside() const noexcept { return pointerInside_; }
    [[nodiscard]] bool isPointerDown() const noexcept { return pointerDown_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine
