#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// An on/off control. A click flips it; onValueChanged runs only when the value changes. The
// graphic (a check mark) is enabled exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
    LUMORA_OBJECT(Toggle, Selectable)
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    [[nodiscard]] bool isOn() const noexcept { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;

private:
    friend void LumoraReflect_Toggle(TypeBuilder<Toggle>& t);
    void Apply(bool value, bool notify);
    bool isOn_ = true;
};

}  // namespace engine
