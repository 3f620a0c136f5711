/*
 * Places one target's marker each frame: the target's world position is projected to the screen,
 * tested against the visible area, and shown either as an image over the target or as an arrow on
 * an inset edge. UpdateTargetIndicator drives it all through SetIndicatorPosition, which picks the
 * case, lets targetOutOfSight switch and turn the graphics, and then moves the marker. CanvasFrame
 * supplies the sizes, centre and upper limit that these steps share. InitialiseTargetIndicator
 * must have supplied a target and canvas first; until then an update does nothing.
 */
#include "game/screens/TargetIndicator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

LUMORA_DEFINE_TYPE(TargetIndicator, "TargetIndicator") {
    t.Field("TargetIndicatorImage", &TargetIndicator::TargetIndicatorImage);
    t.Field("OffScreenTargetIndicator", &TargetIndicator::OffScreenTargetIndicator);
    t.Field("OutOfSightOffset", &TargetIndicator::OutOfSightOffset);
}

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// Zero counts as positive, so the result is never 0 and an edge is always chosen.
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
// Counter-clockwise angle in degrees, -180..180, from `from` to `to`.
float SignedAngle(engine::Vector2 from, engine::Vector2 to) {
    return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * kDegrees;
}
}  // namespace

void TargetIndicator::Awake() { rectTransform = GetComponent<engine::RectTransform>(); }

// The camera may be null, since targets can register before the controller has looked one up;
// SetIndicatorPosition then falls back to the main camera.
void TargetIndicator::InitialiseTargetIndicator(engine::GameObject* newTarget, engine::Camera* camera,
                                                engine::RectTransform* canvas) {
    target = newTarget;
    mainCamera = camera;
    canvasRect = canvas;
}

TargetIndicator::Frame TargetIndicator::CanvasFrame() const {
    Frame f{};
    engine::Rect r = canvasRect ? canvasRect->rect() : engine::Rect{};
    f.w = r.width;
    f.h = r.height;
    f.s = canvasRect ? canvasRect->localScale() : engine::Vector3{1, 1, 1};
    f.c = {f.w * 0.5f * f.s.x, f.h * 0.5f * f.s.x, 0};
    // A canvas of 1080 x 1920 at scale 1 with an offset of 20 gives the centre (540, 960) and yMax
    // = 960 + 940 = 1900.
    f.yMax = f.h * 0.5f * f.s.x + (f.h * 0.5f - OutOfSightOffset) * f.s.y;
    return f;
}

void TargetIndicator::UpdateTargetIndicator() { SetIndicatorPosition(); }

void TargetIndicator::SetIndicatorPosition() {
    engine::Camera* cam = mainCamera ? mainCamera.Get() : engine::Camera::main();
    if (!target || !cam || !canvasRect) return;
    const Frame f = CanvasFrame();
    engine::Vector3 p = cam->WorldToScreenPoint(target->transform()->position());
    // The lowest quarter of yMax counts as off screen: with yMax 1900, a target below y = 475 gets
    // the arrow although it is within the screen.
    bool onScreen = p.y >= 0.25f * f.yMax && p.x >= 0 && p.z >= 0 && p.x <= f.w * f.s.x && p.y <= f.h * f.s.x;
    engine::Vector3 position;
    if (onScreen) {
        position = {p.x, p.y, 0};
        targetOutOfSight(false, position);
    } else {
        if (p.z < 0) {
            // Behind the camera the projection comes out mirrored; mirroring it back about the
            // screen centre (not the origin) puts the arrow on the target's side.
            p = {2 * f.c.x - p.x, 2 * f.c.y - p.y, -p.z};
        }
        position = OutOfRangeindicatorPositionB(p);
        targetOutOfSight(true, position);
    }
    // The marker is kept between 0.3 and 1 times yMax, in both cases. With yMax 1900, an on-screen
    // target at y = 500 has its image drawn at 570. The arrow was already turned using the
    // unclamped point, so this shift does not change its angle.
    float low = 0.3f * f.yMax;
    float high = std::abs(f.yMax);
    float y = std::clamp(position.y, std::min(low, high), std::max(low, high));
    transform()->SetPosition({position.x, y, position.z});
}

engine::Vector3 TargetIndicator::OutOfRangeindicatorPositionB(engine::Vector3 position) const {
    const Frame f = CanvasFrame();
    engine::Vector2 d{position.x - f.c.x, position.y - f.c.y};
    float halfW = f.w * 0.5f - OutOfSightOffset;
    float halfH = f.h * 0.5f - OutOfSightOffset;
    // The smaller ratio tells which edge the line from the centre reaches first. On the 1080 x
    // 1920 canvas, (1540, 1160) gives d = (1000, 200) and ratios 0.52 and 4.7, so the side edge
    // wins: x = 520, y = 0.2 * 520 = 104, result (1060, 1064). A zero component divides to
    // infinity and loses; if both are zero, the top centre is returned.
    float divX = halfW / std::abs(d.x);
    float divY = halfH / std::abs(d.y);
    float x = 0, y = 0;
    if (divX < divY) {
        float a = SignedAngle({1, 0}, d);
        x = Sign(d.x) * halfW * f.s.x;
        y = std::tan(a / kDegrees) * x;
    } else {
        float a = SignedAngle({0, 1}, d);
        y = Sign(d.y) * halfH * f.s.y;
        // The angle is measured counter-clockwise from up, so a target to the right has a negative
        // one; the minus sign turns it back into a positive x.
        x = -std::tan(a / kDegrees) * y;
    }
    return {f.c.x + x, f.c.y + y, 0};
}

// The arrow is switched through its object, the image through its component, and each only when
// its state differs. The position matters only out of sight, where it sets the arrow's angle.
void TargetIndicator::targetOutOfSight(bool oos, engine::Vector3 position) {
    if (oos) {
        if (OffScreenTargetIndicator) {
            engine::GameObject* arrow = OffScreenTargetIndicator->gameObject();
            if (!arrow->activeSelf()) arrow->SetActive(true);
        }
        if (TargetIndicatorImage && TargetIndicatorImage->isActiveAndEnabled()) TargetIndicatorImage->SetEnabled(false);
        if (OffScreenTargetIndicator)
            OffScreenTargetIndicator->transform()->SetEulerAngles(rotationOutOfSightTargetindicator(position));
    } else {
        if (OffScreenTargetIndicator) {
            engine::GameObject* arrow = OffScreenTargetIndicator->gameObject();
            if (arrow->activeSelf()) arrow->SetActive(false);
        }
        if (TargetIndicatorImage && !TargetIndicatorImage->isActiveAndEnabled()) TargetIndicatorImage->SetEnabled(true);
    }
}

engine::Vector3 TargetIndicator::rotationOutOfSightTargetindicator(engine::Vector3 position) const {
    const Frame f = CanvasFrame();
    return {0, 0, SignedAngle({0, 1}, {position.x - f.c.x, position.y - f.c.y})};
}
