#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace lumora_test {

// The screen point at the centre of a UI control, where a finger taps it.
inline engine::Vector2 ScreenCentre(const engine::Component& control) {
    auto* rect = control.gameObject()->GetComponent<engine::RectTransform>();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    engine::Vector3 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, corners[0].z};
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Vector3 s = camera->WorldToScreenPoint(centre);
        return {s.x, s.y};
    }
    return {centre.x, centre.y};
}

}  // namespace lumora_test
