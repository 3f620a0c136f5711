#pragma once
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// The interface marker of one target: an image over the target while it is on screen, an arrow
// on the canvas's inset edge, turned towards it, while it is off screen or behind the camera.
class TargetIndicator : public engine::MonoBehaviour {
    LUMORA_OBJECT(TargetIndicator, engine::MonoBehaviour)
public:
    engine::Ref<engine::Image> TargetIndicatorImage;
    engine::Ref<engine::Image> OffScreenTargetIndicator;
    // Inset of the edge line from the canvas border, in canvas units.
    float OutOfSightOffset = 20;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::RectTransform> rectTransform;

    [[nodiscard]] float outOfSightOffest() const noexcept { return OutOfSightOffset; }
    [[nodiscard]] engine::GameObject* Target() const noexcept { return target.Get(); }

    void Awake() override;
    void InitialiseTargetIndicator(engine::GameObject* newTarget, engine::Camera* camera, engine::RectTransform* canvas);
    void UpdateTargetIndicator();
    // Where the line from the canvas centre towards `position` meets the inset edge.
    [[nodiscard]] engine::Vector3 OutOfRangeindicatorPositionB(engine::Vector3 position) const;
    void targetOutOfSight(bool oos, engine::Vector3 position);
    // (0, 0, the signed angle from up to `position` seen from the centre), in degrees.
    [[nodiscard]] engine::Vector3 rotationOutOfSightTargetindicator(engine::Vector3 position) const;

private:
    struct Frame {
        float w, h;
        engine::Vector3 s;
        engine::Vector3 c;
        float yMax;
    };
    [[nodiscard]] Frame CanvasFrame() const;
    // Half the canvas's extent less the inset, never below zero.
    [[nodiscard]] float InsetHalf(float extent) const;
    void SetIndicatorPosition();
    // The target's point on the screen (z: depth in front of the camera), and whether a
    // perspective projection made it; none without a camera to see it through.
    struct Seen {
        engine::Vector3 point;
        bool perspective;
    };
    [[nodiscard]] std::optional<Seen> TargetScreenPoint() const;
};
