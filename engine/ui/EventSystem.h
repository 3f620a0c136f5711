#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastChildIndex.h"

namespace engine {

class Canvas;
class InputState;
class RectTransform;
class TypeInfo;

// Turns the frame's pointers (the mouse, or each touch) into UI events. Per pointer: a raycast
// for the topmost raycast target (sorting layer, then order, then later siblings on top; canvas
// groups and masks respected); enter and exit; down to the first handler up the hierarchy; a
// drag, once the pointer has moved the drag threshold from the press, to the first drag
// handler up the hierarchy; end drag, up and click to the object that took the press, the click
// only when released over it. Disabled components get nothing. Runs in the EventSystem phase.
class EventSystem final : public RuntimeModule {
public:
    explicit EventSystem(Runtime& runtime);
    ~EventSystem() override;

    [[nodiscard]] static EventSystem& Current();

    // Pixels a pointer must move from its press before a drag begins.
    float pixelDragThreshold = 10;
    // Two presses on the same object within this many seconds count as a double click.
    static constexpr float kMultiClickTime = 0.3f;

    // The topmost raycast target under a screen point.
    [[nodiscard]] bool Raycast(Vector2 screenPosition, RaycastResult& result);
    [[nodiscard]] GameObject* RaycastObject(Vector2 screenPosition);
    // The pointer is over a raycast target (the mouse for -1, a finger by its id).
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId = -1) const;
    // How many objects the last raycast looked at (what the index of a parent with many
    // children saves, for tests and benchmarks).
    [[nodiscard]] std::size_t objectsWalked() const noexcept { return walked_; }
    // The live state of a pointer; null when that pointer is not down or hovering.
    [[nodiscard]] const PointerEventData* GetPointer(int pointerId) const;

    // One frame of event processing (the world's EventSystem phase runs it).
    void Process();

    // The first object from `object` up its parents with an enabled handler of type I.
    template <class I>
    [[nodiscard]] static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* g = object; g; g = g->parent())
            if (HasHandler<I>(*g)) return g;
        return nullptr;
    }

    // Calls `call` on every enabled handler of type I on `object`; true when one ran.
    template <class I, class F>
    static bool Execute(GameObject* object, F&& call) {
        if (!object || !object->activeInHierarchy()) return false;
        // Handles, so that a handler destroyed by an earlier one is skipped; the usual few sit
        // on the stack, so that a drag or a hover costs no allocation.
        constexpr std::size_t kInline = 8;
        Ref<Component> inlineHandlers[kInline];
        std::vector<Ref<Component>> moreHandlers;
        std::size_t count = 0;
        for (const auto& c : object->Components())
            if (Handles<I>(*c) && c->isActiveAndEnabled()) {
                if (count < kInline) inlineHandlers[count] = Ref<Component>(c.get());
                else moreHandlers.emplace_back(c.get());
                ++count;
            }
        bool ran = false;
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = (i < kInline ? inlineHandlers[i] : moreHandlers[i - kInline]).Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            ran = true;
            try {
                call(*dynamic_cast<I*>(c));
            } catch (const std::exception& e) {
                ReportHandlerFailure(c, e.what());
            } catch (...) {
                ReportHandlerFailure(c, "unknown exception");
            }
        }
        return ran;
    }

    // Executes on the first object up the hierarchy that handles I; returns that object.
    template <class I, class F>
    static GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
        GameObject* target = GetEventHandler<I>(object);
        if (target) Execute<I>(target, call);
        return target;
    }

private:
    // The last raycast of a pointer, reused while the pointer rests and nothing in the scenes,
    // the canvases' sorting or their cameras changed.
    struct RayCache {
        bool valid = false;
        Vector2 position{};
        std::uint64_t sceneStamp = 0;
        std::uint64_t structure = 0;
        std::uint64_t canvasEpoch = 0;
        RaycastResult result;
        // What each sorting-root canvas gave at this position, reused while its own tree has not
        // moved: a pulse on one canvas does not send the pointer through every other.
        struct CanvasHit {
            const Canvas* canvas = nullptr;
            std::uint64_t treeMoves = 0;
            bool hit = false;
            RaycastResult result;
        };
        std::vector<CanvasHit> canvases;
    };
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;
        bool touch = false;
        RayCache ray;
    };
    struct CanvasKey {
        const Canvas* canvas;
        bool on;
        int layer;
        int order;
        bool overrideSorting;
        // Two fixed world points seen through the event camera: they move when its projection
        // changes.
        Vector3 cameraA;
        Vector3 cameraB;
        bool operator==(const CanvasKey&) const = default;
    };
    struct SortRoot {
        Canvas* canvas;
        int layer;
        int order;
        int sequence;
    };

    template <class I>
    static bool HasHandler(const GameObject& g) {
        if (!g.activeInHierarchy()) return false;
        for (const auto& c : g.Components())
            if (Handles<I>(*c) && c->isActiveAndEnabled()) return true;
        return false;
    }
    // Whether the component's class implements I, found by a cast once per class: a cast that
    // fails compares type names all the way up, and hovering and dragging ask every component up
    // the hierarchy each frame.
    template <class I>
    static bool Handles(const Component& c) {
        struct Known {
            const std::type_info* type;
            bool handles;
        };
        thread_local std::vector<Known> known;
        const std::type_info& type = typeid(c);
        for (const Known& k : known)
            if (k.type == &type) return k.handles;
        const bool handles = dynamic_cast<const I*>(&c) != nullptr;
        known.push_back({&type, handles});
        return handles;
    }
    static void ReportHandlerFailure(const Component* c, const char* what);

    Pointer& PointerFor(int id, bool touch);
    void ReleasePointer(int id);
    void ProcessTouches(const InputState& input);
    void ProcessMouse(const InputState& input);
    void ProcessPress(Pointer& p, bool pressed, bool released);
    // Lets go of every pointer: drags end and presses come up, with no click.
    void CancelPointers();
    void ProcessMove(Pointer& p);
    void ProcessDrag(Pointer& p);
    void HandleEnterExit(Pointer& p, GameObject* newEnter);
    [[nodiscard]] bool MouseBusy() const;

    void RefreshCanvasKeys();
    // Raycast for a pointer's position through its cache.
    void PointerRaycast(RayCache& cache, Vector2 screen, RaycastResult& result);
    [[nodiscard]] bool StillHits(const RaycastResult& cached) const;

    bool HitInCanvas(Canvas& canvas, Vector2 screen, RaycastResult& result);
    // The sorting-root canvases that take the pointer, topmost first, into roots_.
    void SortRoots();
    // Raycast that reuses the cache's per-canvas answers where they still hold.
    bool RaycastReusing(RayCache& cache, Vector2 screen, bool reuse, RaycastResult& result);
    void Walk(GameObject& go, Vector3 pointInParent, const Rect& parentRect, bool blocked, bool sortRoot,
              GameObject*& hit);
    // The index of `parent`'s children (laid out in `rect`), brought up to date; null when the
    // children are better walked one by one.
    const RaycastChildIndex* ChildIndexFor(const GameObject& parent, const Rect& rect);
    [[nodiscard]] bool AncestorsLetThrough(const GameObject& go, Vector3 world) const;

    Runtime& runtime_;
    int hook_ = -1;
    std::vector<Pointer> pointers_;
    std::vector<SortRoot> roots_;
    std::vector<CanvasKey> canvasKeys_;
    std::vector<CanvasKey> canvasKeysScratch_;
    std::uint64_t canvasEpoch_ = 1;
    RayCache mouseRay_;
    // Parents with at least this many children get an index (RaycastChildIndex); at most
    // kMaxChildIndexes are kept, the least recently used going first.
    static constexpr std::size_t kIndexedChildren = 32;
    static constexpr std::size_t kMaxChildIndexes = 16;
    std::vector<RaycastChildIndex> childIndexes_;
    // Counts the canvas walks: an index used in the walk under way is never the one dropped.
    std::uint64_t walkSerial_ = 0;
    std::size_t walked_ = 0;
    std::vector<Ref<GameObject>> exitScratch_;
    // The last finger's press, so that a new finger's tap can count as a double tap.
    Ref<GameObject> lastTouchPress_;
    float lastTouchClickTime_ = -1e9f;
    int lastTouchClickCount_ = 0;
    const TypeInfo* rectType_;
    const TypeInfo* graphicType_;
    const TypeInfo* canvasType_;
    const TypeInfo* groupType_;
    const TypeInfo* maskType_;
};

}  // namespace engine
