#pragma once
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"

// Swaps an image between an on and an off sprite as the toggle on the same object changes.
class ToggleSwitchSprite : public engine::MonoBehaviour {
    LUMORA_OBJECT(ToggleSwitchSprite, engine::MonoBehaviour)
public:
    engine::Ref<engine::Image> targetImage;
    engine::Ref<engine::Sprite> onSprite;
    engine::Ref<engine::Sprite> offSprite;
    // The last state shown or set; the saved value is not applied at start.
    bool isOn = false;

    [[nodiscard]] bool IsOn() const noexcept { return isOn; }
    void SetIsOn(bool value);
    // The toggle's value changes.
    [[nodiscard]] engine::Observable<bool> Value();
    void UpdateValue(bool value);
    void UpdateSprite(bool _isOn);
    void Start() override;

private:
    engine::Toggle* FindToggle();
    engine::Ref<engine::Toggle> _toggle;
};
