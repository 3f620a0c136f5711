/*
 * Sizes and places screen-space canvases for the current screen, and climbs the parent chain to
 * find which canvas and camera a nested one goes by. In that climb an ancestor's canvas counts
 * only while it is active and enabled, and nothing is cached, so answers follow a change of
 * hierarchy or enabled state at once. Enabling adds the canvas to UIRegistry, the list the event
 * system sorts for its raycasts; disabling takes it out again.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

LUMORA_ENUM_NAMES(RenderMode, {RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                  {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"}, {RenderMode::WorldSpace, "WorldSpace"})

LUMORA_DEFINE_TYPE(Canvas, "engine.Canvas") {
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("sortingLayerName", &Canvas::sortingLayerName);
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("overrideSorting", &Canvas::overrideSorting);
    t.Field("worldCamera", &Canvas::worldCamera);
    t.Field("planeDistance", &Canvas::planeDistance);
    t.Field("scaleFactor", &Canvas::scaleFactor);
}

int Canvas::sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName); }

// An id for which IDToName gives an empty name leaves the current layer unchanged.
void Canvas::SetSortingLayerID(int id) {
    std::string name = SortingLayer::IDToName(id);
    if (!name.empty()) sortingLayerName = std::move(name);
}

int Canvas::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName); }

namespace {
// First enabled canvas on the object, without building a list.
Canvas* EnabledCanvasOn(const GameObject& go) {
    for (const auto& c : go.Components())
        if (c->GetType().IsA(Canvas::StaticType()) && c->isActiveAndEnabled()) return static_cast<Canvas*>(c.get());
    return nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const {
    GameObject* go = gameObject();
    for (GameObject* p = go ? go->parent() : nullptr; p; p = p->parent())
        if (EnabledCanvasOn(*p)) return false;
    return true;
}

bool Canvas::sortsOnItsOwn() const { return overrideSorting || isRootCanvas(); }

Canvas* Canvas::rootCanvas() const {
    // Starts from this canvas and is overwritten by each enabled canvas met on the way up, so the
    // topmost one wins.
    Canvas* root = const_cast<Canvas*>(this);
    GameObject* go = gameObject();
    for (GameObject* p = go ? go->parent() : nullptr; p; p = p->parent())
        if (Canvas* c = EnabledCanvasOn(*p)) root = c;
    return root;
}

const Canvas& Canvas::sortingCanvas() const {
    if (overrideSorting) return *this;
    GameObject* go = gameObject();
    // Stops at the nearest ancestor that sorts on its own, so an overriding canvas in between is
    // chosen before the root.
    for (GameObject* p = go ? go->parent() : nullptr; p; p = p->parent())
        if (Canvas* c = EnabledCanvasOn(*p); c && c->sortsOnItsOwn()) return *c;
    return *this;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (root->renderMode == RenderMode::WorldSpace && !root->worldCamera) return Camera::main();
    return root->worldCamera.Get();
}

RectTransform* Canvas::rectTransform() const {
    Transform* t = transform();
    return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
}

void Canvas::FitToScreen() {
    if (renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float scale = scaleFactor > 0 ? scaleFactor : 1;
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // With a 1920x1080 screen and a scale factor of 2 the size is 960x540 units, which the scale
    // of 2 set below stretches back to 1920x1080 pixels.
    Vector2 size = screen / scale;
    Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0};
    Quaternion rotation = Quaternion::identity();
    float worldPerUnit = scale;
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    if (cam) {
        position = cam->ScreenToWorldPoint({screen.x * 0.5f, screen.y * 0.5f, planeDistance});
        if (cam->transform()) rotation = cam->transform()->rotation();
        // View height at the plane divided by screen height is world units per pixel. A half
        // height of 270 on a 1080 pixel screen gives 0.5, and a scale factor of 2 makes it 1.
        worldPerUnit = cam->HalfHeightAt(planeDistance) * 2 / screen.y * scale;
    }
    // Each setter runs only when its value differs, so fitting an already fitted canvas writes
    // nothing.
    if (rt->anchorMin() != Vector2::zero()) rt->SetAnchorMin(Vector2::zero());
    if (rt->anchorMax() != Vector2::zero()) rt->SetAnchorMax(Vector2::zero());
    if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    if (rt->position() != position) rt->SetPosition(position);
    if (rt->rotation() != rotation) rt->SetRotation(rotation);
    Vector3 lossy{worldPerUnit, worldPerUnit, worldPerUnit};
    if (rt->lossyScale() != lossy) {
        Transform* parent = rt->parent();
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // The local scale is the wanted world scale divided by the parent's; an axis where the
        // parent's scale is zero keeps the undivided value.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        rt->SetLocalScale({div(lossy.x, ps.x), div(lossy.y, ps.y), div(lossy.z, ps.z)});
    }
}

void Canvas::OnEnable() {
    auto& rt = Runtime::Current();
    rt.Module<UIRegistry>().Add(this);
    rt.Module<EventSystem>();
    if (isRootCanvas()) FitToScreen();
}

void Canvas::OnDisable() { Runtime::Current().Module<UIRegistry>().Remove(this); }

}  // namespace engine
