#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace engine {

// What a raycast hit: the topmost raycast target under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Canvas> canvas;
    Vector2 screenPosition{};
    Vector3 worldPosition{};
    int sortingLayer = 0;
    int sortingOrder = 0;
    [[nodiscard]] bool isValid() const noexcept { return static_cast<bool>(gameObject); }
};

}  // namespace engine
