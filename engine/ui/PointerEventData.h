#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RaycastResult.h"

namespace engine {


// One pointer (the mouse or a finger) as the event system sees it. Handlers may change the
// position (a pan view replaces it by the fingers' centroid).
class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position{};
    Vector2 delta{};
    Vector2 pressPosition{};
    Vector2 scrollDelta{};
    int clickCount = 0;
    float clickTime = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // The object the pointer last entered, the one that took the press, the raw object under
    // the press, and the one receiving the drag.
    [[nodiscard]] GameObject* pointerEnter() const noexcept { return pointerEnter_.Get(); }
    [[nodiscard]] GameObject* pointerPress() const noexcept { return pointerPress_.Get(); }
    [[nodiscard]] GameObject* rawPointerPress() const noexcept { return rawPointerPress_.Get(); }
    [[nodiscard]] GameObject* pointerDrag() const noexcept { return pointerDrag_.Get(); }
    [[nodiscard]] GameObject* lastPress() const noexcept { return lastPress_.Get(); }
    // The camera of the canvas that was hit at the press (none for an overlay canvas).
    [[nodiscard]] Camera* pressEventCamera() const noexcept { return pressEventCamera_.Get(); }
    [[nodiscard]] Camera* enterEventCamera() const noexcept { return enterEventCamera_.Get(); }
    [[nodiscard]] bool IsPointerMoving() const noexcept { return delta.sqrMagnitude() > 0; }

private:
    friend class EventSystem;
    Ref<GameObject> pointerEnter_;
    Ref<GameObject> pointerPress_;
    Ref<GameObject> rawPointerPress_;
    Ref<GameObject> pointerDrag_;
    Ref<GameObject> lastPress_;
    Ref<Camera> pressEventCamera_;
    Ref<Camera> enterEventCamera_;
};

}  // namespace engine
