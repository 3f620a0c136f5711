#pragma once
#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace TesselBase::Base::UI {

// A click target with a single callback, handed itself when clicked.
class ButtonController : public engine::MonoBehaviour, public engine::IPointerClickHandler {
    LUMORA_OBJECT(ButtonController, engine::MonoBehaviour)
public:
    std::function<void(ButtonController*)> callBackClick;

    // An empty callback keeps the one already set.
    void OnClick(std::function<void(ButtonController*)> callback);
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // This kit plays no sound of its own.
    void PlayButtonSound() {}
};

}  // namespace TesselBase::Base::UI
