/*
 * Zooms the content of a scroll view and keeps the item buttons in step with the zoom. Pinch,
 * wheel, button and double-tap input choose a pivot and a target zoom, and the frame update moves
 * the shown zoom towards that target and writes it to the content as scale or size. The written
 * values are multiples of the size and scale recorded in Setup, which waits until the scroll view
 * has content. A tap judged as wrong starts a lock that turns the item buttons off for a while.
 */
#include "game/gameplay/Vistrel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MathReflection.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneStamp.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/input/DeviceType.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/SystemInfo.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "engine/tween/DOVirtual.h"
#include "game/gameplay/BlockRaycastIcon.h"
#include "game/gameplay/CreateManager.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/LevelManager.h"

LUMORA_ENUM_NAMES(ZoomMode, {ZoomMode::Scale, "Scale"}, {ZoomMode::Size, "Size"})
LUMORA_ENUM_NAMES(ZoomTarget, {ZoomTarget::Pointer, "Pointer"}, {ZoomTarget::Custom, "Custom"})
LUMORA_ENUM_NAMES(ZoomType, {ZoomType::Clamped, "Clamped"}, {ZoomType::Elastic, "Elastic"})

LUMORA_DEFINE_TYPE(Vistrel, "Vistrel") {
    t.Field("doubleTapZoomValue", &Vistrel::doubleTapZoomValue);
    t.Field("delayClick", &Vistrel::delayClick);
    t.Field("defaultZoom", &Vistrel::defaultZoom);
    t.Field("minMaxZoom", &Vistrel::minMaxZoom);
    t.Field("zoomTarget", &Vistrel::zoomTarget);
    t.Field("customPosition", &Vistrel::customPosition);
    t.Field("zoomType", &Vistrel::zoomType);
    t.Field("elasticLimit", &Vistrel::elasticLimit);
    t.Field("elasticDamping", &Vistrel::elasticDamping);
    t.Field("zoomMode", &Vistrel::zoomMode);
    t.Field("useDoubleTap", &Vistrel::useDoubleTap);
    t.Field("zoomInButton", &Vistrel::zoomInButton);
    t.Field("zoomInPosition", &Vistrel::zoomInPosition);
    t.Field("zoomInIncrement", &Vistrel::zoomInIncrement);
    t.Field("zoomInSmoothing", &Vistrel::zoomInSmoothing);
    t.Field("zoomOutButton", &Vistrel::zoomOutButton);
    t.Field("zoomOutPosition", &Vistrel::zoomOutPosition);
    t.Field("zoomOutIncrement", &Vistrel::zoomOutIncrement);
    t.Field("zoomOutSmoothing", &Vistrel::zoomOutSmoothing);
    t.Field("zoomSlider", &Vistrel::zoomSlider);
    t.Field("zoomView", &Vistrel::zoomView);
    t.Field("restrictZoomMovement", &Vistrel::restrictZoomMovement);
    t.Field("doubleTapTargetTime", &Vistrel::doubleTapTargetTime);
    t.Field("scrollWheelIncrement", &Vistrel::scrollWheelIncrement);
    t.Field("scrollWheelSmoothing", &Vistrel::scrollWheelSmoothing);
}

namespace {

using engine::Vector2;

// Rounds half to even at `decimals` places, as the zoom snaps and the double tap compare.
double RoundTo(double value, int decimals) {
    // With four decimals, 1.23456 is scaled to 12345.6, rounded to 12346 and returned as 1.2346.
    double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

std::string ToText(Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

float Clamp(float value, MinMax limits) { return engine::Mathf::Clamp(value, limits.min, limits.max); }

}  // namespace

engine::RectTransform* Vistrel::Content() const { return scrollRect ? scrollRect->content.Get() : nullptr; }

engine::RectTransform* Vistrel::Viewport() const { return scrollRect ? scrollRect->viewport.Get() : nullptr; }

float Vistrel::ZoomProgress() const {
    float span = minMaxZoom.max - minMaxZoom.min;
    // Equal limits leave nothing to travel; the slider then rests at its start.
    if (span == 0) return 0;
    // Limits of 1 and 3 with a zoom of 2 give 0.5. The value is not clamped here, so a zoom that
    // the cover rule has lifted above the upper limit gives more than 1.
    return (currentZoom_ - minMaxZoom.min) / span;
}

// Returns how far the content reaches past the viewport on the left, right, bottom and top, in
// that order. A positive value is content hidden beyond that edge, a negative one is a gap.
// Without a viewport or content all four are zero.
engine::Vector4 Vistrel::ZoomMargin() const {
    const engine::RectTransform* v = Viewport();
    const engine::RectTransform* c = Content();
    if (!v || !c) return {};
    const engine::Rect vr = v->rect(), cr = c->rect();
    const engine::Vector3 vp = v->localPosition(), cp = c->localPosition();
    const engine::Vector3 vs = v->localScale(), cs = c->localScale();
    const Vector2 vpiv = v->pivot(), cpiv = c->pivot();
    engine::Vector4 m;
    // An edge is the position minus the pivot's share of the shown size. A viewport 100 wide and
    // content 300 wide, both at 0 with pivot 0.5 and scale 1, give -50 - (-150) = 100 on the left.
    m.x = (vp.x - vr.width * vs.x * vpiv.x) - (cp.x - cr.width * cs.x * cpiv.x);
    m.y = (cp.x + (1 - cpiv.x) * cr.width * cs.x) - (vp.x + (1 - vpiv.x) * vr.width * vs.x);
    m.z = (vp.y - vr.height * vs.y * vpiv.y) - (cp.y - cr.height * cs.y * cpiv.y);
    m.w = (cp.y + (1 - cpiv.y) * cr.height * cs.y) - (vp.y + (1 - vpiv.y) * vr.height * vs.y);
    return m;
}

namespace {
// How much larger the content must be shown to cover the viewport; 0 when either is empty.
float CoverFactor(const engine::RectTransform& view, Vector2 contentSize, Vector2 contentScale) {
    const Vector2 v = view.rect().size();
    const float shownW = contentSize.x * contentScale.x, shownH = contentSize.y * contentScale.y;
    if (v.x <= 0 || v.y <= 0 || shownW <= 0 || shownH <= 0) return 0;
    // The larger ratio is needed so that both axes are covered. A 1000 by 500 viewport over
    // content shown at 500 by 500 gives ratios of 2 and 1, so the factor is 2.
    return std::max(v.x / shownW, v.y / shownH);
}
}  // namespace

float Vistrel::CoverZoom() const {
    const engine::RectTransform* view = Viewport();
    const engine::RectTransform* content = Content();
    if (!view || !content) return 0;
    // Once zooming runs, the live size or scale already contains the zoom, so the recorded
    // originals are used. The factor is then directly the smallest zoom that still covers the
    // viewport.
    if (ready_) return CoverFactor(*view, originalSize, originalScale);
    const engine::Vector3 scale = content->localScale();
    return CoverFactor(*view, content->rect().size(), {scale.x, scale.y});
}

void Vistrel::CoverViewport() {
    // Once the view has taken the content, its own frame keeps the zoom at the cover.
    if (ready_) return;
    const engine::RectTransform* view = Viewport();
    engine::RectTransform* content = Content();
    if (!view || !content) return;
    const engine::Vector3 scale = content->localScale();
    const float grow = CoverFactor(*view, content->rect().size(), {scale.x, scale.y});
    // Content that already covers the viewport is left alone; this step never shrinks it. Both
    // axes grow by the same factor, which keeps the proportions, and Setup later records the grown
    // scale as the original one.
    if (grow > 1) content->SetLocalScale({scale.x * grow, scale.y * grow, scale.z});
}

// Only a missing world camera in camera mode makes the configuration invalid. The minimap part
// looks up the frame that UpdateMinimap moves, and the ratios it logs do not affect the result.
bool Vistrel::IsValidConfig() {
    bool valid = true;
    if (canvas && canvas->renderMode == engine::RenderMode::ScreenSpaceCamera && !canvas->worldCamera) {
        engine::Log::Error(
            "<b>[Vistrel]</b> The world camera must be assigned if the render mode has been set to "
            "\"Screen Space - Camera\".",
            gameObject());
        valid = false;
    }
    if (zoomView) {
        auto* minimap = dynamic_cast<engine::RectTransform*>(zoomView->transform());
        // Cleared first, so a minimap without a suitable first child leaves it null and
        // UpdateMinimap does nothing.
        zoomViewViewport = nullptr;
        if (minimap && minimap->childCount() > 0)
            zoomViewViewport = dynamic_cast<engine::RectTransform*>(minimap->GetChild(0));
        const engine::RectTransform* view = Viewport();
        const engine::RectTransform* content = Content();
        if (minimap && zoomViewViewport && view && content) {
            // A ratio against an empty rectangle reads as 0 rather than infinity.
            auto ratio = [](Vector2 a, Vector2 b) {
                return Vector2{b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0};
            };
            Vector2 frameRatio = ratio(view->rect().size(), zoomViewViewport->rect().size());
            Vector2 mapRatio = ratio(content->rect().size(), minimap->rect().size());
            engine::Log::Info(ToText(frameRatio));
            engine::Log::Info(ToText(mapRatio));
            engine::Log::Info(std::to_string(Vector2::Distance(frameRatio, mapRatio)));
        }
    }
    return valid;
}

void Vistrel::Awake() {
    scrollRect = GetComponent<engine::ScrollRect>();
    canvas = GetComponentInParent<engine::Canvas>();
}

void Vistrel::Start() {
    // The result is stored before the throw because Update tests it and stays idle after a failed
    // check.
    configValid_ = IsValidConfig();
    if (!configValid_) throw std::runtime_error("Invalid configuration.");
    // Content may be assigned after Start; Update then runs Setup on the first frame that finds
    // it.
    if (Content()) Setup();
}

void Vistrel::Setup() {
    engine::RectTransform* content = Content();
    targetZoom_ = currentZoom_ = defaultZoom;
    if (canvas && canvas->renderMode == engine::RenderMode::ScreenSpaceCamera && canvas->worldCamera) {
        engine::Camera* camera = canvas->worldCamera.Get();
        const engine::RectTransform* canvasRect = canvas->rectTransform();
        float height = canvasRect ? canvasRect->rect().height : 0;
        // At distance d a camera sees a height of 2 * d * tan(fov / 2), so this distance makes the
        // canvas fill the view exactly. A height of 1080 and a field of view of 60 degrees give
        // 540 / 0.577, about 935. The last factor turns degrees into radians.
        canvas->planeDistance = (height * 0.5f) / std::tan(camera->fieldOfView * 0.5f * 0.017453292f);
        // The far plane is moved out when the canvas would otherwise lie behind it and be clipped.
        if (camera->farClipPlane < canvas->planeDistance) camera->farClipPlane = std::ceil(canvas->planeDistance);
    }
    // Must be read before the first zoom is written. UpdateZoom multiplies these values each
    // frame, so a reading taken later would have a zoom built into it.
    originalSize = content->rect().size();
    originalScale = {content->localScale().x, content->localScale().y};
    content->SetAnchorMin({0.5f, 0.5f});
    content->SetAnchorMax({0.5f, 0.5f});
    // The listeners test this reference before use, and they read the increment and smoothing at
    // click time, so changed settings count without registering again.
    engine::Ref<Vistrel> self(this);
    if (zoomInButton)
        zoomInButton->onClick.AddListener([self] {
            if (self) self->ZoomIn(self->zoomInPosition, self->zoomInIncrement, self->zoomInSmoothing);
        });
    if (zoomOutButton)
        zoomOutButton->onClick.AddListener([self] {
            if (self) self->ZoomOut(self->zoomOutPosition, self->zoomOutIncrement, self->zoomOutSmoothing);
        });
    // Keeps Setup to a single run; a second one would add the button listeners twice and record a
    // zoomed size as the original.
    ready_ = true;
}

void Vistrel::Update() {
    if (!configValid_) return;
    if (!ready_) {
        if (!Content()) return;
        Setup();
    }
    // The buttons are gated before the zoom step writes the content, so where an item's parent is
    // the content itself, its button follows a new zoom one frame later. The slider and minimap
    // come after the step and show this frame's zoom.
    UpdateItemButtons();
    UpdateZoom();
    if (zoomSlider) zoomSlider->SetValue(ZoomProgress());
    UpdateMinimap();
    // Runs last, so the target set by a double tap is first applied in the next frame's zoom step.
    UpdateDoubleTap();
}

// Keeps a flat list of items, buttons and parents so the per-frame pass needs no lookups. It is
// rebuilt when the scene structure stamp, or the item list's storage, size, first or last entry,
// differs from the last reading. The cache holds plain pointers, so it relies on one of these
// changing whenever a cached object goes away.
void Vistrel::RefreshItemGates() {
    const std::vector<engine::Ref<ItemFind>>& list = LevelManager::itemFinds;
    const std::uint64_t structure = engine::SceneStamp::Structure();
    const ItemFind* front = list.empty() ? nullptr : list.front().Get();
    const ItemFind* back = list.empty() ? nullptr : list.back().Get();
    if (gatesRead_ && structure == gatesStructure_ && list.data() == gatesListData_ &&
        list.size() == gatesListSize_ && front == gatesListFront_ && back == gatesListBack_)
        return;
    gates_.clear();
    gateParents_.clear();
    for (const engine::Ref<ItemFind>& ref : list) {
        ItemFind* item = ref.Get();
        engine::Button* button = item ? item->button.Get() : nullptr;
        if (!button) continue;
        const engine::Transform* parent = item->transform() ? item->transform()->parent() : nullptr;
        // An item that keeps this value has no parent scale to compare, and its button stays off.
        std::uint32_t index = kNoParent;
        if (parent) {
            // Items share a parent, so the newest one is checked first.
            for (std::size_t i = gateParents_.size(); i-- > 0;)
                if (gateParents_[i] == parent) {
                    index = static_cast<std::uint32_t>(i);
                    break;
                }
            if (index == kNoParent) {
                index = static_cast<std::uint32_t>(gateParents_.size());
                gateParents_.push_back(parent);
            }
        }
        gates_.push_back({item, button, index});
    }
    gateScales_.resize(gateParents_.size());
    gatesRead_ = true;
    gatesStructure_ = structure;
    gatesListData_ = list.data();
    gatesListSize_ = list.size();
    gatesListFront_ = front;
    gatesListBack_ = back;
}

void Vistrel::UpdateItemButtons() {
    RefreshItemGates();
    bool followZoom = true;
    if (currentDelayClick > 0) {
        currentDelayClick -= engine::Time::deltaTime();
        // The frame in which the countdown runs out already follows the zoom again: 0.01 seconds
        // left and a frame of 0.016 give -0.006, so the buttons are not held for one more frame.
        followZoom = currentDelayClick <= 0;
    }
    // Every button is written every frame, so a value set by anything else lasts one frame at
    // most; the threshold is read from the item, so a changed threshold counts at once.
    if (!followZoom) {
        for (const ItemGate& gate : gates_) gate.button->interactable = false;
        return;
    }
    // Each distinct parent's scale is read once and then shared by all its items.
    for (std::size_t i = 0; i < gateParents_.size(); ++i) gateScales_[i] = gateParents_[i]->localScale().x;
    for (const ItemGate& gate : gates_)
        gate.button->interactable = gate.parent != kNoParent &&
                                    ItemFind::CanSeeAt(gateScales_[gate.parent], gate.item->zoomValueAllowSeeItem);
}

void Vistrel::UpdateZoom() {
    switch (engine::SystemInfo::deviceType()) {
        case engine::DeviceType::Handheld: PinchStep(); break;
        case engine::DeviceType::Desktop: WheelStep(); break;
        default: break;
    }
    // Applied after the input step has clamped to the zoom limits, so the cover wins even over the
    // upper limit. A cover of 0 means it could not be worked out, and positive zooms are then left
    // as they are.
    const float cover = CoverZoom();
    if (targetZoom_ < cover) targetZoom_ = cover;
    if (currentZoom_ < cover) currentZoom_ = cover;
    // Both sides are rounded: a target that a float cannot hold exactly would otherwise never
    // compare equal, and the float interpolation stalls one step short of it.
    if (targetSmoothing == 0 || RoundTo(currentZoom_, 4) == RoundTo(targetZoom_, 4)) {
        currentZoom_ = targetZoom_;
    } else {
        // A smoothing of 0.1 and a frame of 0.02 seconds close a fifth of the remaining gap. The
        // clamp keeps a long frame from overshooting, and zero smoothing was handled above, so the
        // division is defined.
        float factor = engine::Mathf::Clamp01(engine::Time::unscaledDeltaTime() * (1 / targetSmoothing));
        currentZoom_ = engine::Mathf::Lerp(currentZoom_, targetZoom_, factor);
    }
    engine::RectTransform* content = Content();
    if (!content) return;
    if (zoomMode == ::ZoomMode::Scale)
        content->SetLocalScale({currentZoom_ * originalScale.x, currentZoom_ * originalScale.y, 0});
    else
        content->SetSizeDelta({currentZoom_ * originalSize.x, currentZoom_ * originalSize.y});
}

void Vistrel::SetScrolling(bool on) {
    if (!scrollRect) return;
    scrollRect->horizontal = on;
    scrollRect->vertical = on;
}

void Vistrel::PinchStep() {
    if (engine::Input::touchCount() < 2) {
        // Refreshed on each frame without two fingers, so the next pinch starts from the zoom that
        // is on screen.
        initialZoom = currentZoom_;
        if (zoomType == ::ZoomType::Elastic) {
            if (currentZoom_ > minMaxZoom.max) SetZoom(minMaxZoom.max, 0.1f);
            else if (currentZoom_ < minMaxZoom.min) SetZoom(minMaxZoom.min, 0.1f);
        }
        SetScrolling(true);
        isInitialTouch = true;
        return;
    }
    Vector2 a = engine::Input::GetTouch(0).position, b = engine::Input::GetTouch(1).position;
    Vector2 point = zoomTarget == ::ZoomTarget::Custom
                        ? Vector2{customPosition.x * engine::Screen::width(), customPosition.y * engine::Screen::height()}
                        : (a + b) * 0.5f;
    currentDistance = Vector2::Distance(a, b);
    // The pivot and the starting distance are taken once per pinch, so moving the fingers along
    // does not shift the zoom's centre.
    if (isInitialTouch) {
        Vector2 pivot;
        if (!PivotUnder(point, pivot)) pivot = {0, 0};
        SetPivot(pivot);
        isInitialTouch = false;
        initialDistance = currentDistance;
    }
    // Fingers that land on one point give no scale to compare against; that pinch leaves the
    // zoom alone.
    if (initialDistance > 0) {
        // Measured against the start of the pinch, not the previous frame, so errors do not add
        // up. A starting zoom of 1.5 and fingers going from 200 to 300 apart give 2.25 before the
        // limits.
        float raw = initialZoom * (currentDistance / initialDistance);
        if (zoomType == ::ZoomType::Elastic)
            raw = ElasticClamp(raw, minMaxZoom.min, minMaxZoom.max, elasticLimit, elasticDamping);
        targetZoom_ = Clamp(raw, minMaxZoom);
        // No smoothing, so the content follows the fingers in the same frame.
        targetSmoothing = 0;
    }
    // Both scroll axes take this setting while two fingers are down; the branch for fewer fingers
    // turns them on again.
    SetScrolling(restrictZoomMovement);
}

void Vistrel::WheelStep() {
    float axis = engine::Input::GetAxis("Mouse ScrollWheel");
    if (axis == 0) return;
    engine::Vector3 mouse = engine::Input::mousePosition();
    Vector2 point = zoomTarget == ::ZoomTarget::Custom
                        ? Vector2{customPosition.x * engine::Screen::width(), customPosition.y * engine::Screen::height()}
                        : Vector2{mouse.x, mouse.y};
    Vector2 pivot;
    if (!PivotUnder(point, pivot)) pivot = {0, 0};
    SetPivot(pivot);
    // Steps from the shown zoom, not from a target still being approached. An axis value of 0.1
    // with an increment of 0.5 adds 0.5.
    SetZoom(Clamp(currentZoom_ + axis * 10 * scrollWheelIncrement, minMaxZoom), scrollWheelSmoothing);
}

// Turns a screen point into a pivot of the content. On failure it returns false without touching
// the output, and the caller picks its own fallback.
bool Vistrel::PivotUnder(Vector2 screen, Vector2& pivot) const {
    const engine::RectTransform* content = Content();
    if (!content) return false;
    // An overlay canvas is drawn straight in screen space, so no camera takes part in the
    // conversion.
    const engine::Camera* camera =
        canvas && canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay ? canvas->worldCamera.Get() : nullptr;
    Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(content, screen, camera, local)) return false;
    Vector2 size = content->rect().size();
    // An empty axis has no fraction to move to; the pivot stays where it is on that axis.
    pivot = content->pivot();
    // The local point is measured from the current pivot: 100 to its right on content 400 wide
    // moves a pivot of 0.5 to 0.75.
    if (size.x != 0) pivot.x += local.x / size.x;
    if (size.y != 0) pivot.y += local.y / size.y;
    return true;
}

// Only sets the goal and the pace; the content changes in UpdateZoom, which may still raise the
// target to the cover.
void Vistrel::SetZoom(float targetZoom, float smoothing) {
    targetZoom_ = targetZoom;
    targetSmoothing = smoothing;
    targetZoom_ = Clamp(targetZoom_, minMaxZoom);
}

void Vistrel::SetPivot(Vector2 pivot) {
    engine::RectTransform* content = Content();
    if (!content) return;
    Vector2 p0 = content->pivot();
    Vector2 size = content->rect().size();
    engine::Vector3 scale = content->localScale();
    content->SetPivot(pivot);
    // Moving the pivot alone would make the content jump, so the position is shifted by the same
    // distance. Going from 0.5 to 0.75 on a width of 400 at scale 2 moves it by 0.25 * 400 * 2 =
    // 200.
    Vector2 shift{-(p0.x - pivot.x) * size.x * scale.x, -(p0.y - pivot.y) * size.y * scale.y};
    content->SetAnchoredPosition(content->anchoredPosition() + shift);
}

void Vistrel::ZoomIn(Vector2 pivot, float increment, float smoothing) {
    Vector2 screen{pivot.x * engine::Screen::width(), pivot.y * engine::Screen::height()};
    Vector2 newPivot;
    // The argument is a fraction of the screen; when the conversion fails, the same fraction is
    // used as the content's pivot.
    if (!PivotUnder(screen, newPivot)) newPivot = pivot;
    SetPivot(newPivot);
    SetZoom(Clamp(currentZoom_ + increment, minMaxZoom), smoothing);
}

void Vistrel::ZoomOut(Vector2 pivot, float increment, float smoothing) {
    Vector2 screen{pivot.x * engine::Screen::width(), pivot.y * engine::Screen::height()};
    Vector2 newPivot;
    if (!PivotUnder(screen, newPivot)) newPivot = pivot;
    SetPivot(newPivot);
    SetZoom(Clamp(currentZoom_ - increment, minMaxZoom), smoothing);
}

float Vistrel::ElasticClamp(float value, float minValue, float maxValue, float limit, float damping) {
    // A quarter period of the sine, the overshoot at which it reaches 1. Past it the result is
    // held at the limit, since the sine would otherwise fall and pull the zoom back.
    const float quarter = (6.2831855f / damping) * 0.25f;
    if (value > maxValue) {
        if (value > maxValue + quarter) return maxValue + limit;
        // With an upper value of 3, a limit of 0.5 and a damping of 2, an input of 3.2 gives 3 +
        // sin(0.4) * 0.5, about 3.195.
        return maxValue + std::sin((value - maxValue) * damping) * limit;
    }
    if (value < minValue) {
        if (value < minValue - quarter) return minValue - limit;
        // The difference is negative here, so adding the sine goes below the minimum.
        return minValue + std::sin((value - minValue) * damping) * limit;
    }
    return value;
}

void Vistrel::OnPointerClick(engine::PointerEventData& eventData) {
    // The first tap opens the time window; UpdateDoubleTap counts it down and drops the taps when
    // it ends.
    if (taps == 0) doubleTapTime = doubleTapTargetTime;
    const engine::GameObject* under = eventData.pointerEnter();
    if (under && engine::Input::touchCount() < 2 && !under->CompareTag("BlockRaycast")) ++taps;
}

// Counts presses and is not lowered by a release; the delayed call in OnPointerUp resets it, so a
// gesture of several fingers is still recognised while they lift one by one.
void Vistrel::OnPointerDown(engine::PointerEventData&) { ++touchCount; }

void Vistrel::OnDrag(engine::PointerEventData&) { drag = true; }

void Vistrel::OnPointerUp(engine::PointerEventData& eventData) {
    engine::Ref<Vistrel> self(this);
    // A frame's worth of delay lets the other fingers of the gesture release before the count
    // starts again.
    tweenDown = engine::DOVirtual::DelayedCall(engine::Time::deltaTime(), [self] {
                    if (self) self->touchCount = 0;
                }).SetTarget(this);
    // A gesture with two or more presses is never judged as a wrong tap.
    if (touchCount >= 2) return;
    const engine::GameObject* under = eventData.pointerEnter();
    if (!under) return;
    if (!drag && !under->CompareTag("BlockRaycast") && taps <= 1) {
        // A running lock is not restarted or prolonged. The drag flag is already false on this
        // path, so the skipped reset below has nothing to clear.
        if (currentDelayClick > 0) return;
        StartWrongTapLock();
    }
    // The flag outlives the release for a short while, so events that closely follow a drag still
    // see it as one.
    engine::DOVirtual::DelayedCall(kDragClearDelay, [self] {
        if (self) self->drag = false;
    }).SetTarget(this);
}

void Vistrel::StartWrongTapLock() {
    // Set before the icon is made, so the buttons are locked even when no factory or icon is
    // available.
    currentDelayClick = delayClick;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    engine::Vector3 world{mouse.x, mouse.y, 0};
    // The game camera maps one world unit to a pixel, so the screen point stands in without one.
    if (const engine::Camera* camera = engine::Camera::main()) world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    CreateManager* factory = CreateManager::Instance();
    BlockRaycastIcon* icon = factory ? factory->CreateBlockRaycast({world.x, world.y, 0}) : nullptr;
    if (!icon) return;
    icon->SetTimeDelay(delayClick, [] {});
    const engine::Vector3 local = icon->transform()->localPosition();
    // A world depth of 0 need not be a local depth of 0 under the icon's parent, so the local
    // depth is flattened separately.
    icon->transform()->SetLocalPosition({local.x, local.y, 0});
}

void Vistrel::UpdateDoubleTap() {
    if (!useDoubleTap) return;
    // Uses unscaled time, so the window closes at the same pace when the game time is slowed or
    // paused.
    doubleTapTime -= engine::Time::unscaledDeltaTime();
    if (doubleTapTime <= 0) {
        taps = 0;
        return;
    }
    if (taps < 2) return;
    taps = 0;
    // Rounded to two places, so a zoom of 1.004 left by smoothing still counts as being at a
    // minimum of 1.
    if (RoundTo(currentZoom_, 2) > minMaxZoom.min) {
        engine::Vector4 m = ZoomMargin();
        float across = m.x + m.y, up = m.z + m.w;
        // Without margins on an axis there is no proportion to keep: the tap changes nothing.
        if (across == 0 || up == 0) return;
        // Picks the content point that lies at the same fraction of the viewport as of the
        // content, so the margins keep their proportion while zooming. Margins of 100 on the left
        // and 300 on the right give 0.25.
        SetPivot({m.x / across, m.z / up});
        targetSmoothing = 0.1f;
        // Doubles the zoom within the limits: from 2 with a maximum of 3 the target is 3.
        targetZoom_ = Clamp(2 * currentZoom_, minMaxZoom);
        currentZoom_ = Clamp(currentZoom_, minMaxZoom);
    } else {
        engine::Vector3 mouse = engine::Input::mousePosition();
        Vector2 pivot;
        if (!PivotUnder({mouse.x, mouse.y}, pivot)) pivot = {0, 0};
        SetPivot(pivot);
        targetSmoothing = 0;
        targetZoom_ = Clamp(currentZoom_, minMaxZoom);
    }
}

void Vistrel::UpdateMinimap() {
    if (!zoomView || !zoomViewViewport) return;
    const engine::RectTransform* content = Content();
    auto* minimap = dynamic_cast<engine::RectTransform*>(zoomView->transform());
    if (!content || !minimap) return;
    float shown = content->rect().width * content->localScale().x;
    if (shown == 0) return;
    // A minimap 200 wide for content shown 800 wide gives 0.25, so a left margin of 100 becomes an
    // inset of 25. The width ratio serves both axes, which fits a minimap with the content's
    // proportions.
    zoomViewScale = minimap->rect().width / shown;
    engine::Vector4 m = ZoomMargin();
    zoomViewViewport->SetOffsetMin({zoomViewScale * m.x, zoomViewScale * m.z});
    // The upper offsets count from the right and top edges, so an inset there is negative.
    zoomViewViewport->SetOffsetMax({-zoomViewScale * m.y, -zoomViewScale * m.w});
}
