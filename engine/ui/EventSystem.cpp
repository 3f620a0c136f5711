/*
 * Turns a frame's touches or mouse state into calls on the pointer handler interfaces. Once a
 * frame Process refreshes the canvas keys, then raycasts for the pointers and runs press, move and
 * drag on the result. A raycast takes the canvases that sort on their own, topmost first, and
 * walks their branches until one gives a hit; caches keyed on pointer position, scene stamps and
 * canvas epoch spare that work while nothing changes. Pointer state stays in pointers_ between
 * frames, which is what ties a release to its press.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneStamp.h"
#include "engine/input/InputState.h"
#include "engine/platform/Log.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

EventSystem::EventSystem(Runtime& runtime)
    : runtime_(runtime),
      rectType_(&RectTransform::StaticType()),
      graphicType_(&Graphic::StaticType()),
      canvasType_(&Canvas::StaticType()),
      groupType_(&CanvasGroup::StaticType()),
      maskType_(&RectMask2D::StaticType()) {
    // The hook captures this, so the destructor has to remove it before the object is gone.
    hook_ = runtime_.AddHook(FramePhase::EventSystem, [this] { Process(); }, 0);
    pointers_.reserve(12);
    roots_.reserve(16);
    // Never grown past this, so that an index in use up the walk keeps its address.
    childIndexes_.reserve(kMaxChildIndexes);
}

EventSystem::~EventSystem() { runtime_.RemoveHook(hook_); }

EventSystem& EventSystem::Current() { return Runtime::Current().Module<EventSystem>(); }

void EventSystem::ReportHandlerFailure(const Component* c, const char* what) {
    Log::Exception(std::string("A pointer handler failed: ") + what, c);
}

// ---------------------------------------------------------------------------------------------
// Raycasts

GameObject* EventSystem::RaycastObject(Vector2 screen) {
    RaycastResult r;
    return Raycast(screen, r) ? r.gameObject.Get() : nullptr;
}

// Rebuilds roots_ from the registry. A nested canvas that does not sort on its own is left out
// here, because the walk of the canvas above reaches it.
void EventSystem::SortRoots() {
    roots_.clear();
    const auto& canvases = runtime_.Module<UIRegistry>().canvases();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        if (!c->isActiveAndEnabled() || !c->sortsOnItsOwn()) continue;
        roots_.push_back({c, c->sortingLayerValue(), c->sortingOrder, static_cast<int>(i)});
    }
    // Topmost first; between equal keys the canvas enabled later draws on top.
    std::sort(roots_.begin(), roots_.end(), [](const SortRoot& a, const SortRoot& b) {
        // Layer outranks order: layer 1 with order 0 comes before layer 0 with order 50. The
        // registry position breaks the remaining ties, so the result does not depend on how
        // std::sort treats equal elements.
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        return a.sequence > b.sequence;
    });
}

// The uncached form: every call sorts the roots and walks. The first canvas with a hit ends the
// search, so the ones below it are not walked.
bool EventSystem::Raycast(Vector2 screen, RaycastResult& result) {
    result = RaycastResult{};
    walked_ = 0;
    SortRoots();
    for (const SortRoot& r : roots_)
        if (HitInCanvas(*r.canvas, screen, result)) {
            result.sortingLayer = r.layer;
            result.sortingOrder = r.order;
            return true;
        }
    return false;
}

// Compares a snapshot of all registered canvases with the previous one and raises canvasEpoch_ on
// a difference, which makes the pointers' ray caches miss. It has to run before the frame's
// raycasts, as Process does.
void EventSystem::RefreshCanvasKeys() {
    canvasKeysScratch_.clear();
    for (Canvas* c : runtime_.Module<UIRegistry>().canvases()) {
        Camera* cam = c->eventCamera();
        // The camera enters the key as the screen positions of two fixed world points: a camera
        // that moves, turns or zooms shifts them, so its settings need not be compared one by one.
        // Without a camera both are zero.
        canvasKeysScratch_.push_back({c, c->isActiveAndEnabled(), c->sortingLayerValue(), c->sortingOrder, c->overrideSorting,
                                      cam ? cam->WorldToScreenPoint({0, 0, 0}) : Vector3{},
                                      cam ? cam->WorldToScreenPoint({1000, 1000, 1000}) : Vector3{}});
    }
    if (canvasKeysScratch_ != canvasKeys_) {
        // Swapping rather than copying keeps the storage of both lists for the next frame.
        canvasKeys_.swap(canvasKeysScratch_);
        ++canvasEpoch_;
    }
}

// A cached hit stays good only while its object still takes the pointer; a field switched off
// without any other change to the scene is caught here.
bool EventSystem::StillHits(const RaycastResult& cached) const {
    // A remembered miss has no object that could stop taking the pointer.
    if (!cached.gameObject) return true;
    GameObject* go = cached.gameObject.Get();
    if (!go || !go->activeInHierarchy() || !cached.canvas) return false;
    const auto& components = go->Components();
    for (size_t i = 1; i < components.size(); ++i) {
        Component* comp = components[i].get();
        if (comp->enabled() && comp->GetType().IsA(*graphicType_) && static_cast<Graphic*>(comp)->raycastTarget) return true;
    }
    return false;
}

// Answers at one of three costs. With position, scene stamp and epoch unchanged, the whole result
// is reused; with the structure unchanged but something moved, canvases are checked one by one;
// otherwise all of the cached canvas answers are dropped and walked anew.
void EventSystem::PointerRaycast(RayCache& cache, Vector2 screen, RaycastResult& result) {
    // Read before the raycast and stored after it, so a scene change made while raycasting leaves
    // an old stamp in the cache and the next call looks again.
    const std::uint64_t stamp = SceneStamp::Current();
    if (cache.valid && cache.position == screen && cache.sceneStamp == stamp && cache.canvasEpoch == canvasEpoch_ &&
        StillHits(cache.result)) {
        result = cache.result;
        return;
    }
    // Only moves since the last raycast here: canvases whose own tree stood still keep their answer.
    const std::uint64_t structure = SceneStamp::Structure();
    const bool reuse = cache.valid && cache.position == screen && cache.structure == structure &&
                       cache.canvasEpoch == canvasEpoch_;
    (void)RaycastReusing(cache, screen, reuse, result);
    cache.valid = true;
    cache.position = screen;
    cache.sceneStamp = stamp;
    cache.structure = structure;
    cache.canvasEpoch = canvasEpoch_;
    cache.result = result;
}

// Entries line up with roots_ by index. The loop ends at the first hit, so entries further down
// may be older than this call; they are checked against their canvas and move count when the loop
// next reaches them.
bool EventSystem::RaycastReusing(RayCache& cache, Vector2 screen, bool reuse, RaycastResult& result) {
    result = RaycastResult{};
    walked_ = 0;
    SortRoots();
    auto& entries = cache.canvases;
    if (!reuse) entries.clear();
    for (size_t i = 0; i < roots_.size(); ++i) {
        const SortRoot& r = roots_[i];
        const GameObject* go = r.canvas->gameObject();
        const std::uint64_t moves = go ? go->treeMoves() : 0;
        if (i >= entries.size()) entries.emplace_back();
        auto& e = entries[i];
        // If the first of three canvases has moved, it is walked again, while the other two keep
        // their answers, misses included.
        const bool fresh = reuse && e.canvas == r.canvas && e.treeMoves == moves && (!e.hit || StillHits(e.result));
        if (!fresh) {
            e.canvas = r.canvas;
            e.treeMoves = moves;
            e.result = RaycastResult{};
            e.hit = HitInCanvas(*r.canvas, screen, e.result);
        }
        if (e.hit) {
            result = e.result;
            // Layer and order come from the current root, since HitInCanvas does not fill them in
            // the entry.
            result.sortingLayer = r.layer;
            result.sortingOrder = r.order;
            return true;
        }
    }
    return false;
}

// Meets the pointer's ray with the canvas plane, then walks the canvas's branch with that one
// point. On a miss the result is left untouched.
bool EventSystem::HitInCanvas(Canvas& canvas, Vector2 screen, RaycastResult& result) {
    RectTransform* rt = canvas.rectTransform();
    GameObject* go = canvas.gameObject();
    if (!rt || !go) return false;
    Camera* cam = canvas.eventCamera();
    // Without a camera the screen position is the world position: a ray along +z from far in front
    // meets an unrotated canvas at z 0 in (screen.x, screen.y, 0), with t = 1e6.
    Ray ray = cam ? cam->ScreenPointToRay(screen) : Ray{{screen.x, screen.y, -1e6f}, {0, 0, 1}};
    Vector3 planePoint = rt->position();
    Vector3 normal = rt->rotation() * Vector3{0, 0, 1};
    float denom = Vector3::Dot(normal, ray.direction);
    // A canvas seen edge-on has no usable meeting point, and dividing by a value this near zero
    // would blow up t.
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vector3::Dot(planePoint - ray.origin, normal) / denom;
    if (t < 0) return false;
    Vector3 world = ray.GetPoint(t);
    // The walk starts at the canvas itself, so groups and masks above a nested canvas have to be
    // asked separately.
    if (!canvas.isRootCanvas() && !AncestorsLetThrough(*go, world)) return false;
    Transform* parent = rt->parent();
    // Walk takes the point in the parent's space; without a parent that is world space.
    Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    auto* parentRect = parent && parent->IsRect() ? static_cast<RectTransform*>(parent) : nullptr;
    GameObject* hit = nullptr;
    // A new serial marks the child indexes used from here on as belonging to this walk, which
    // protects them in ChildIndexFor.
    ++walkSerial_;
    Walk(*go, inParent, parentRect ? parentRect->rect() : Rect{}, false, true, hit);
    if (!hit) return false;
    result.gameObject = Ref<GameObject>(hit);
    result.canvas = Ref<Canvas>(&canvas);
    result.screenPosition = screen;
    result.worldPosition = world;
    return true;
}

// A canvas that sorts on its own still sits inside its parents' groups and masks.
bool EventSystem::AncestorsLetThrough(const GameObject& go, Vector3 world) const {
    // Set once a group ignores its parents: groups further up no longer count, but masks are still
    // tested all the way to the top.
    bool groupsDecided = false;
    for (const GameObject* g = go.parent(); g; g = g->parent()) {
        for (const auto& c : g->Components()) {
            if (!c->enabled()) continue;
            const TypeInfo& type = c->GetType();
            if (!groupsDecided && type.IsA(*groupType_)) {
                auto* group = static_cast<CanvasGroup*>(c.get());
                if (!group->blocksRaycasts) return false;
                if (group->ignoreParentGroups) groupsDecided = true;
            } else if (type.IsA(*maskType_)) {
                if (Transform* t = g->transform(); t && t->IsRect()) {
                    auto* mrt = static_cast<RectTransform*>(t);
                    Vector3 local = mrt->InverseTransformPoint(world);
                    if (!mrt->rect().Contains({local.x, local.y})) return false;
                }
            }
        }
    }
    return true;
}

namespace {
// All four edges count as inside, so a point on the border shared by two siblings is in both, and
// the one walked later gets the hit.
bool ContainsInclusive(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}
}  // namespace

// Depth first, parent before children and siblings in order. Each match overwrites hit, so the
// last one, which lies on top, remains. The point p is in the parent's space, and blocked is
// passed by value, so a group affects its own branch and not its siblings.
void EventSystem::Walk(GameObject& go, Vector3 p, const Rect& parentRect, bool blocked, bool sortRoot,
                       GameObject*& hit) {
    ++walked_;
    if (!go.activeInHierarchy()) return;
    Transform* tr = go.transform();
    if (!tr || !tr->GetType().IsA(*rectType_)) return;
    auto* rt = static_cast<RectTransform*>(tr);

    // The pointer in this object's local space, from its place in the parent's rectangle.
    Vector2 lp = rt->LocalPositionIn(parentRect);
    // Undoes position, then rotation, then scale, the reverse of how they are applied. For example
    // p (130, 50) with the object at (100, 50), no rotation and scale 2 gives local (15, 0).
    Vector3 local{p.x - lp.x, p.y - lp.y, p.z - rt->localPosition().z};
    Quaternion q = rt->localRotation();
    if (q.x != 0 || q.y != 0 || q.z != 0) local = q.Inverse() * local;
    Vector3 s = rt->localScale();
    // A zero scale in x or y cannot be undone; the object is flat, so it and its children take no
    // hit. A zero in z leaves that coordinate undivided.
    if (s.x == 0 || s.y == 0) return;
    local.x /= s.x;
    local.y /= s.y;
    if (s.z != 0) local.z /= s.z;
    Rect r = rt->RectIn(parentRect);
    bool inside = ContainsInclusive(r, {local.x, local.y});

    Graphic* graphic = nullptr;
    const auto& components = go.Components();
    // The first component is the transform itself.
    for (size_t i = 1; i < components.size(); ++i) {
        Component* comp = components[i].get();
        if (!comp->enabled()) continue;
        // Climbs the type's base chain once and compares pointers, instead of asking IsA for the
        // four types in turn. The first match ends the climb.
        for (const TypeInfo* type = &comp->GetType(); type; type = type->Base()) {
            if (type == graphicType_) {
                auto* g = static_cast<Graphic*>(comp);
                if (g->raycastTarget) graphic = g;
                break;
            }
            if (type == canvasType_) {
                // A nested canvas that overrides sorting has its own entry in roots_, so its
                // branch is left to that walk. The sortRoot flag keeps the walk's starting canvas
                // from being turned away here.
                if (!sortRoot && static_cast<Canvas*>(comp)->overrideSorting) return;
                break;
            }
            if (type == groupType_) {
                auto* group = static_cast<CanvasGroup*>(comp);
                // A group that ignores its parents replaces the inherited state and can therefore
                // unblock its branch; any other group can only add a block.
                if (group->ignoreParentGroups) blocked = !group->blocksRaycasts;
                else if (!group->blocksRaycasts) blocked = true;
                break;
            }
            if (type == maskType_) {
                // Outside the mask the whole branch is dropped, this object's own graphic
                // included, wherever the mask stands among the components.
                if (!inside) return;
                break;
            }
        }
    }
    // The graphic supplies its own area, which need not equal the rectangle; the finer validity
    // test runs only for points inside that area. A blocked object still has its children walked,
    // since a group below may lift the block.
    if (graphic && !blocked && ContainsInclusive(graphic->RaycastArea(r), {local.x, local.y}) &&
        graphic->IsRaycastLocationValid({local.x, local.y}))
        hit = &go;

    const auto& children = go.Children();
    if (children.size() >= kIndexedChildren)
        if (const RaycastChildIndex* index = ChildIndexFor(go, r)) {
            // The last match wins, so the index has to give the children in sibling order, like
            // the plain loop below.
            for (std::uint32_t i : index->At({local.x, local.y})) Walk(*children[i], local, r, blocked, false, hit);
            return;
        }
    for (size_t i = 0; i < children.size(); ++i) Walk(*children[i], local, r, blocked, false, hit);
}

// Finds or sets up the index for a parent with many children. Null, whether no index is free or
// Refresh declines, means the caller walks all of the children.
const RaycastChildIndex* EventSystem::ChildIndexFor(const GameObject& parent, const Rect& rect) {
    RaycastChildIndex* found = nullptr;
    for (RaycastChildIndex& index : childIndexes_)
        if (index.parent() == &parent) {
            found = &index;
            break;
        }
    if (!found) {
        if (childIndexes_.size() < kMaxChildIndexes) {
            found = &childIndexes_.emplace_back();
        } else {
            // Takes over the index unused for longest, but never one stamped by the current walk,
            // because a caller further up may still be iterating over its list.
            for (RaycastChildIndex& index : childIndexes_)
                if (index.lastUse < walkSerial_ && (!found || index.lastUse < found->lastUse)) found = &index;
            // Every index serves the walk under way (parents with many children nested deeper
            // than the indexes kept): this one is walked child by child.
            if (!found) return nullptr;
        }
    }
    // Stamped before it is returned, so parents nested below this one cannot take it over.
    found->lastUse = walkSerial_;
    return found->Refresh(parent, rect, {graphicType_, maskType_}) ? found : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Pointers

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    for (const auto& p : pointers_)
        if (p.data.pointerId == pointerId) return &p.data;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetPointer(pointerId);
    return d && d->pointerCurrentRaycast.isValid();
}

// Touch pointers are dropped when the finger lifts, so a new one starts with the press, time and
// count of the last released touch. That lets a double tap count up even when the second tap comes
// with another finger id.
EventSystem::Pointer& EventSystem::PointerFor(int id, bool touch) {
    for (auto& p : pointers_)
        if (p.data.pointerId == id) return p;
    pointers_.emplace_back();
    Pointer& p = pointers_.back();
    p.data.pointerId = id;
    p.touch = touch;
    if (touch) {
        p.data.lastPress_ = lastTouchPress_;
        p.data.clickTime = lastTouchClickTime_;
        p.data.clickCount = lastTouchClickCount_;
    }
    return p;
}

void EventSystem::ReleasePointer(int id) {
    std::erase_if(pointers_, [id](const Pointer& p) { return p.data.pointerId == id; });
}

// True while a mouse button's pointer still holds a press, a drag or a pending click, which keeps
// the mouse processed until its release is handled even if the mouse is no longer active.
bool EventSystem::MouseBusy() const {
    for (const auto& p : pointers_)
        if (!p.touch && (p.data.pointerPress() || p.data.pointerDrag() || p.data.eligibleForClick)) return true;
    return false;
}

// Cancelling comes first, so it happens even in a frame with no other input. When touches are
// present the mouse is not processed.
void EventSystem::Process() {
    auto& input = runtime_.Module<InputState>();
    if (input.pressesCanceled()) CancelPointers();
    if (input.touches().empty() && !input.mouseActive() && !MouseBusy()) return;
    RefreshCanvasKeys();
    if (!input.touches().empty()) ProcessTouches(input);
    else if (input.mouseActive() || MouseBusy()) ProcessMouse(input);
}

void EventSystem::CancelPointers() {
    // The list is emptied before any handler runs, so code called from a handler finds no pointers
    // and cannot disturb this loop. A drag under way ends, the press gets its up event and hovered
    // objects their exit, but no click is sent.
    auto pointers = std::move(pointers_);
    pointers_.clear();
    for (auto& p : pointers) {
        PointerEventData& d = p.data;
        d.eligibleForClick = false;
        if (GameObject* drag = d.pointerDrag(); drag && d.dragging)
            Execute<IEndDragHandler>(drag, [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
        Execute<IPointerUpHandler>(d.pointerPress(), [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
        HandleEnterExit(p, nullptr);
    }
}

void EventSystem::ProcessTouches(const InputState& input) {
    // Copies: handlers may post input, which must not move the list under us.
    size_t n = input.touches().size();
    // The length is fixed at the start, so touches posted by a handler are not taken up in this
    // loop, and tested again each time in case the list has become shorter.
    for (size_t i = 0; i < n && i < input.touches().size(); ++i) {
        Touch t = input.touches()[i];
        bool pressed = t.phase == TouchPhase::Began;
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        Pointer& p = PointerFor(t.fingerId, true);
        PointerEventData& d = p.data;
        d.button = PointerEventData::InputButton::Left;
        // A finger that has just landed has no earlier position to measure from, so its delta is
        // zero.
        d.delta = pressed ? Vector2{} : t.position - d.position;
        d.position = t.position;
        d.scrollDelta = {};
        PointerRaycast(p.ray, d.position, d.pointerCurrentRaycast);
        ProcessPress(p, pressed, released);
        if (!released) {
            ProcessMove(p);
            ProcessDrag(p);
        } else {
            ReleasePointer(t.fingerId);
        }
    }
    // A finger the input no longer lists (its end was lost) lets go of what it held.
    std::erase_if(pointers_, [&input](const Pointer& p) {
        if (!p.touch) return false;
        for (const auto& t : input.touches())
            if (t.fingerId == p.data.pointerId) return false;
        return true;
    });
}

void EventSystem::ProcessMouse(const InputState& input) {
    RaycastResult hit;
    // The buttons share one position, so a single raycast serves them all.
    PointerRaycast(mouseRay_, input.mousePosition(), hit);
    for (int b = 0; b < InputState::kMouseButtons; ++b) {
        bool pressed = input.MouseButtonDown(b);
        bool released = input.MouseButtonUp(b);
        // Button 0 becomes pointer -1, button 1 pointer -2 and so on; GetPointer and
        // IsPointerOverGameObject take these ids.
        int id = -1 - b;
        // A secondary button gets no pointer until it is first used. After that its pointer
        // exists, so it is processed every time, until CancelPointers clears the list.
        if (b > 0 && !pressed && !released && !input.MouseButton(b) && !GetPointer(id)) continue;
        Pointer& p = PointerFor(id, false);
        PointerEventData& d = p.data;
        d.button = static_cast<PointerEventData::InputButton>(b);
        d.delta = input.mousePosition() - d.position;
        d.position = input.mousePosition();
        d.pointerCurrentRaycast = hit;
        d.scrollDelta = b == 0 ? Vector2{0, input.wheelNotches()} : Vector2{};
        ProcessPress(p, pressed, released);
        // Movement hover and the wheel go through button 0 alone; otherwise one mouse move or
        // notch would be reported once per button.
        if (b == 0) ProcessMove(p);
        ProcessDrag(p);
        if (b == 0 && d.scrollDelta.y != 0)
            ExecuteHierarchy<IScrollHandler>(hit.gameObject.Get(), [&d](IScrollHandler& h) { h.OnScroll(d); });
    }
}

// Press and release are separate steps rather than alternatives: a button pressed and let go
// within one frame goes through both and can still click.
void EventSystem::ProcessPress(Pointer& p, bool pressed, bool released) {
    PointerEventData& d = p.data;
    GameObject* current = d.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        d.eligibleForClick = true;
        d.delta = {};
        d.dragging = false;
        d.useDragThreshold = true;
        d.pressPosition = d.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        Canvas* canvas = d.pointerCurrentRaycast.canvas.Get();
        d.pressEventCamera_ = Ref<Camera>(canvas ? canvas->eventCamera() : nullptr);
        if (d.pointerEnter() != current) HandleEnterExit(p, current);

        GameObject* newPressed =
            ExecuteHierarchy<IPointerDownHandler>(current, [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
        // Without a down handler the press falls to the object that would take the click, so an
        // object that handles clicks alone can still be pressed and clicked.
        if (!newPressed) newPressed = GetEventHandler<IPointerClickHandler>(current);
        float now = static_cast<float>(runtime_.unscaledTime());
        // A second press on the same object sooner than kMultiClickTime after the first raises the
        // count from 1 to 2. A slower press, another object or no object starts again at 1.
        // Unscaled time keeps this independent of the game's time scale.
        if (newPressed && newPressed == d.lastPress() && now - d.clickTime < kMultiClickTime) ++d.clickCount;
        else d.clickCount = 1;
        d.clickTime = now;
        d.pointerPress_ = Ref<GameObject>(newPressed);
        d.rawPointerPress_ = Ref<GameObject>(current);
        // The drag target is fixed at the press and found separately, so it may be an ancestor of
        // the pressed object, such as a scrolling area around it.
        d.pointerDrag_ = Ref<GameObject>(GetEventHandler<IDragHandler>(current));
        if (GameObject* drag = d.pointerDrag())
            Execute<IInitializePotentialDragHandler>(
                drag, [&d](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    }
    if (released) {
        if (GameObject* drag = d.pointerDrag(); drag && d.dragging)
            Execute<IEndDragHandler>(drag, [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
        GameObject* press = d.pointerPress();
        Execute<IPointerUpHandler>(press, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
        GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(current);
        // The click needs the same object at press and release. Sliding off and back on still
        // clicks, unless ProcessDrag has withdrawn the click meanwhile.
        if (press && press == clickHandler && d.eligibleForClick)
            Execute<IPointerClickHandler>(press, [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
        d.eligibleForClick = false;
        // Must be copied before pointerPress_ is reset below, or the next press could not
        // recognise a repeated click.
        d.lastPress_ = d.pointerPress_;
        // A touch pointer is released right after this, so its click history is kept in the event
        // system for PointerFor to hand on.
        if (p.touch) {
            lastTouchPress_ = d.lastPress_;
            lastTouchClickTime_ = d.clickTime;
            lastTouchClickCount_ = d.clickCount;
        }
        d.pointerPress_.Reset();
        d.rawPointerPress_.Reset();
        d.pointerDrag_.Reset();
        d.dragging = false;
        // A lifted finger is no longer over anything.
        if (p.touch) HandleEnterExit(p, nullptr);
    }
}

void EventSystem::ProcessMove(Pointer& p) {
    GameObject* current = p.data.pointerCurrentRaycast.gameObject.Get();
    if (p.data.pointerEnter() != current) HandleEnterExit(p, current);
}

void EventSystem::ProcessDrag(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* drag = d.pointerDrag();
    if (!d.IsPointerMoving() || !drag) return;
    if (!d.dragging) {
        float threshold = pixelDragThreshold;
        // Squares are compared to avoid a square root. With a threshold of 10, a move of (6, 8)
        // gives 36 + 64 = 100 and starts the drag; one of (6, 7) gives 85 and does not.
        if (!d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold) {
            Execute<IBeginDragHandler>(drag, [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // A drag taken by another object than the press cancels the press.
    if (GameObject* press = d.pointerPress(); press != drag) {
        Execute<IPointerUpHandler>(press, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // With the click withdrawn and the press cleared, the later release sends this object
        // neither a second up nor a click.
        d.eligibleForClick = false;
        d.pointerPress_.Reset();
        d.rawPointerPress_.Reset();
    }
    // Read again because the handlers called above may have changed the target or destroyed it.
    if (GameObject* target = d.pointerDrag())
        Execute<IDragHandler>(target, [&d](IDragHandler& h) { h.OnDrag(d); });
}

// Moves the hover from the old object to newEnter, leaving shared ancestors alone. Going from
// A/B/C to A/D, C and B get an exit and D an enter, while A hears nothing. With no new object or
// no old one, everything in hovered is exited first, and any new chain is then entered up to its
// top.
void EventSystem::HandleEnterExit(Pointer& p, GameObject* newEnter) {
    PointerEventData& d = p.data;
    if (!newEnter || !d.pointerEnter()) {
        // Through a kept buffer, so that leaving costs no allocation; a handler that leads back
        // here finds the buffer taken and uses a fresh one.
        std::vector<Ref<GameObject>> hovered;
        hovered.swap(exitScratch_);
        hovered.swap(p.hovered);
        for (auto& h : hovered)
            Execute<IPointerExitHandler>(h.Get(), [&d](IPointerExitHandler& x) { x.OnPointerExit(d); });
        hovered.clear();
        if (exitScratch_.capacity() < hovered.capacity()) exitScratch_.swap(hovered);
        if (!newEnter) {
            d.pointerEnter_.Reset();
            d.enterEventCamera_.Reset();
            return;
        }
    }
    GameObject* old = d.pointerEnter();
    if (old == newEnter) return;
    GameObject* common = nullptr;
    // Looks for the nearest common ancestor; if there is none, both loops below run to the top of
    // their hierarchies.
    for (GameObject* a = old; a && !common; a = a->parent())
        for (GameObject* b = newEnter; b; b = b->parent())
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* t = old; t && t != common; t = t->parent()) {
        Execute<IPointerExitHandler>(t, [&d](IPointerExitHandler& x) { x.OnPointerExit(d); });
        // Also clears out references whose object no longer exists.
        std::erase_if(p.hovered, [t](const Ref<GameObject>& h) { return h.Get() == t || !h; });
    }
    // Set before the enter handlers run, so they already see the new object and its camera in the
    // event data.
    d.pointerEnter_ = Ref<GameObject>(newEnter);
    Canvas* canvas = d.pointerCurrentRaycast.canvas.Get();
    d.enterEventCamera_ = Ref<Camera>(canvas ? canvas->eventCamera() : nullptr);
    for (GameObject* t = newEnter; t && t != common; t = t->parent()) {
        Execute<IPointerEnterHandler>(t, [&d](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        p.hovered.emplace_back(t);
    }
}

}  // namespace engine
