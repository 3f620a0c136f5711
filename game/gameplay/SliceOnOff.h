#pragma once
#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"

// A sliding on/off switch: a click slides the knob to the other end and recolours the track.
class SliceOnOff : public engine::MonoBehaviour, public engine::IPointerClickHandler {
    LUMORA_OBJECT(SliceOnOff, engine::MonoBehaviour)
public:
    static constexpr float kSlideSeconds = 0.1f;

    bool isOn = true;
    engine::Ref<engine::Image> circle;
    engine::Ref<engine::Image> bgSlice;
    engine::Ref<engine::Transform> pointOn;
    engine::Ref<engine::Transform> pointOff;
    // Run when a slide to on or off ends.
    std::function<void()> onClickOn;
    std::function<void()> onClickOff;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void SetOn(bool on);

private:
    engine::Tween slide_;
};
