/*
 * Keeps an image, a flag and a toggle in step. Start hooks UpdateValue to the toggle, so its
 * changes flow into isOn and the sprite; UpdateSprite works the other way, pushing a state into
 * the toggle before choosing the sprite.
 */
#include "game/framework/ToggleSwitchSprite.h"

#include "engine/core/Reflection.h"
#include "engine/rx/Disposable.h"

LUMORA_DEFINE_TYPE(ToggleSwitchSprite, "ToggleSwitchSprite") {
    t.Field("targetImage", &ToggleSwitchSprite::targetImage);
    t.Field("onSprite", &ToggleSwitchSprite::onSprite);
    t.Field("offSprite", &ToggleSwitchSprite::offSprite);
    t.Field("isOn", &ToggleSwitchSprite::isOn);
    t.Method("UpdateValue", &ToggleSwitchSprite::UpdateValue);
    t.Method("UpdateSprite", &ToggleSwitchSprite::UpdateSprite);
}

engine::Toggle* ToggleSwitchSprite::FindToggle() {
    // Cached after the first success; while no toggle is found, each call looks again.
    if (!_toggle) _toggle = GetComponent<engine::Toggle>();
    return _toggle.Get();
}

void ToggleSwitchSprite::SetIsOn(bool value) {
    isOn = value;
    if (engine::Toggle* toggle = FindToggle()) toggle->SetIsOn(value);
}

engine::Observable<bool> ToggleSwitchSprite::Value() {
    engine::Ref<engine::Toggle> toggle = FindToggle();
    return engine::Observable<bool>::Create([toggle](const engine::Observer<bool>& o) -> engine::Disposable {
        // Without a toggle the subscriber gets an empty disposable and no values.
        if (!toggle) return {};
        int id = toggle->onValueChanged.AddListener([o](bool v) { o.OnNext(v); });
        // Holds a Ref, so disposing after the toggle has gone skips the removal.
        return engine::Disposable::Create([toggle, id] {
            if (toggle) toggle->onValueChanged.RemoveListener(id);
        });
    });
}

void ToggleSwitchSprite::UpdateValue(bool value) {
    // Without an image nothing changes, isOn included.
    if (!targetImage) return;
    isOn = value;
    targetImage->sprite = value ? onSprite : offSprite;
}

void ToggleSwitchSprite::UpdateSprite(bool _isOn) {
    if (!targetImage) return;
    SetIsOn(_isOn);
    targetImage->sprite = isOn ? onSprite : offSprite;
}

void ToggleSwitchSprite::Start() {
    if (engine::Toggle* toggle = FindToggle()) toggle->onValueChanged.AddListener(this, &ToggleSwitchSprite::UpdateValue);
}
