#include "game/screens/TargetIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

LUMORA_DEFINE_TYPE(TargetIndicator, "TargetIndicator") {
    t.Field("TargetIndicatorImage", &TargetIndicator::TargetIndicatorImage);
    t.Field("OffScreenTargetIndicator", &TargetIndicator::OffScreenTargetIndicator);
    t.Field("OutOfSightOffset", &TargetIndicator::OutOfSightOffset);
}

namespace {
constexpr double kDegrees = 180.0 / std::numbers::pi;
double Sign(double v) { return v >= 0 ? 1.0 : -1.0; }
// Counter-clockwise angle in degrees, -180..180, from `from` to `to`; in double, so that points
// far off screen neither overflow nor turn into NaN.
float SignedAngle(engine::Vector2 from, engine::Vector2 to) {
    const double cross = double(from.x) * to.y - double(from.y) * to.x;
    const double dot = double(from.x) * to.x + double(from.y) * to.y;
    return static_cast<float>(std::atan2(cross, dot) * kDegrees);
}
// A projected coordinate the edge line can be found for: one past the float range keeps its
// side, one that is not a number sits on the centre line.
float Usable(float v, float centre) {
    if (std::isnan(v)) return centre;
    return std::clamp(v, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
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
    f.yMax = f.h * 0.5f * f.s.x + InsetHalf(f.h) * f.s.y;
    return f;
}

float TargetIndicator::InsetHalf(float extent) const {
    // On a canvas narrower than twice the inset the edge line stops at the centre instead of
    // crossing over to the far side.
    return std::max(extent * 0.5f - OutOfSightOffset, 0.0f);
}

void TargetIndicator::UpdateTargetIndicator() { SetIndicatorPosition(); }

std::optional<TargetIndicator::Seen> TargetIndicator::TargetScreenPoint() const {
    const engine::Vector3 world = target->transform()->position();
    engine::Camera* cam = mainCamera ? mainCamera.Get() : engine::Camera::main();
    // A target drawn in a screen-space canvas (a level's picture) is seen the way that canvas is
    // drawn: an overlay's world space is the screen itself, a camera canvas has its own camera.
    if (auto* canvas = target->GetComponentInParent<engine::Canvas>()) {
        engine::Canvas* root = canvas->rootCanvas();
        if (root && root->renderMode != engine::RenderMode::WorldSpace) {
            cam = root->eventCamera();
            if (!cam) return Seen{{world.x, world.y, 0}, false};
        }
    }
    if (!cam) return std::nullopt;
    return Seen{cam->WorldToScreenPoint(world), !cam->orthographic};
}

void TargetIndicator::SetIndicatorPosition() {
    if (!target || !canvasRect) return;
    const std::optional<Seen> seen = TargetScreenPoint();
    if (!seen) return;
    engine::Vector3 p = seen->point;
    const Frame f = CanvasFrame();
    p = {Usable(p.x, f.c.x), Usable(p.y, f.c.y), std::isnan(p.z) ? 0.0f : p.z};
    bool onScreen = p.y >= 0.25f * f.yMax && p.x >= 0 && p.z >= 0 && p.x <= f.w * f.s.x && p.y <= f.h * f.s.x;
    engine::Vector3 position;
    if (onScreen) {
        position = {p.x, p.y, 0};
        targetOutOfSight(false, position);
    } else {
        if (p.z < 0 && seen->perspective) {
            // Behind a perspective camera the projection comes out mirrored; mirroring it back
            // about the screen centre (not the origin) puts the arrow on the target's side. An
            // orthographic projection is not mirrored, so it is taken as it is.
            p = {2 * f.c.x - p.x, 2 * f.c.y - p.y, -p.z};
        }
        position = OutOfRangeindicatorPositionB(p);
        // Where the edge line has shrunk to the centre, the target's own direction turns the arrow.
        const bool atCentre = position.x == f.c.x && position.y == f.c.y;
        targetOutOfSight(true, atCentre ? engine::Vector3{p.x, p.y, 0} : position);
    }
    float low = 0.3f * f.yMax;
    float high = std::abs(f.yMax);
    float y = std::clamp(position.y, std::min(low, high), std::max(low, high));
    transform()->SetPosition({position.x, y, position.z});
}

engine::Vector3 TargetIndicator::OutOfRangeindicatorPositionB(engine::Vector3 position) const {
    const Frame f = CanvasFrame();
    const double dx = double(Usable(position.x, f.c.x)) - f.c.x;
    const double dy = double(Usable(position.y, f.c.y)) - f.c.y;
    const double halfW = InsetHalf(f.w);
    const double halfH = InsetHalf(f.h);
    // halfW / |dx| < halfH / |dy|, multiplied out so that a zero gap or a zero inset divides
    // nothing; equal ratios (and the centre itself) go to the top or bottom edge.
    const bool sideEdge = halfW * std::abs(dy) < halfH * std::abs(dx);
    double x = 0, y = 0;
    if (sideEdge) {
        // The tangent of the angle from the right axis is dy / dx.
        x = Sign(dx) * halfW * f.s.x;
        y = dy / dx * x;
    } else {
        // Minus the tangent of the angle from the up axis is dx / dy.
        y = Sign(dy) * halfH * f.s.y;
        x = dy != 0 ? dx / dy * y : 0;
    }
    return {static_cast<float>(f.c.x + x), static_cast<float>(f.c.y + y), 0};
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
