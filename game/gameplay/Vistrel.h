#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/framework/SingletonSceneObject.h"
#include "game/gameplay/MinMax.h"

class ItemFind;

// What the zoom multiplies: the content's local scale, or its size.
enum class ZoomMode { Scale = 0, Size = 1 };
// Where pinch and wheel zoom around: the fingers or mouse, or a fixed screen fraction.
enum class ZoomTarget { Pointer = 0, Custom = 1 };
// How a pinch meets the zoom limits.
enum class ZoomType { Clamped = 0, Elastic = 1 };

// The zoom controller of the level picture. It sits on the scroll view beside the pan view and
// scales the scroll view's content between the zoom limits by pinch, wheel, double tap and the
// optional buttons, moving the content's pivot first so the point being zoomed stays put. The
// current zoom follows the target zoom on unscaled time. Every frame it also gates the level's
// item buttons by zoom and switches them off while the wrong-tap lock runs.
//
// The enum types share their names with properties, so inside the class they are spelt with
// a leading "::".
class Vistrel : public SingletonSceneObject<Vistrel>,
                public engine::IPointerClickHandler,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IDragHandler {
    LUMORA_OBJECT(Vistrel, SingletonSceneObject<Vistrel>)
public:
    float doubleTapZoomValue = 10;
    float delayClick = 0.75f;
    float currentDelayClick = 0;
    bool drag = false;
    float defaultZoom = 1;
    MinMax minMaxZoom{1, 3};
    ::ZoomTarget zoomTarget = ::ZoomTarget::Pointer;
    engine::Vector2 customPosition{0.5f, 0.5f};
    ::ZoomType zoomType = ::ZoomType::Clamped;
    float elasticLimit = 2;
    float elasticDamping = 0.1f;
    ::ZoomMode zoomMode = ::ZoomMode::Scale;
    bool useDoubleTap = true;
    engine::Ref<engine::Button> zoomInButton;
    engine::Vector2 zoomInPosition{0.5f, 0.5f};
    float zoomInIncrement = 0.5f;
    float zoomInSmoothing = 0.1f;
    engine::Ref<engine::Button> zoomOutButton;
    engine::Vector2 zoomOutPosition{0.5f, 0.5f};
    float zoomOutIncrement = 0.5f;
    float zoomOutSmoothing = 0.1f;
    engine::Ref<engine::Slider> zoomSlider;
    engine::Ref<engine::GameObject> zoomView;
    bool restrictZoomMovement = true;
    float doubleTapTargetTime = 0.25f;
    float scrollWheelIncrement = 0.5f;
    float scrollWheelSmoothing = 0.1f;
    float initialZoom = 1;
    float currentDistance = 1;
    float initialDistance = 1;
    float doubleTapTime = 0;
    float targetSmoothing = 0;
    float zoomViewScale = 0;
    bool isInitialTouch = true;
    int taps = 0;
    engine::Vector2 mouseLocalPosition{};
    engine::Vector2 originalSize{};
    engine::Vector2 originalScale{};
    engine::Ref<engine::RectTransform> zoomViewViewport;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Canvas> canvas;
    engine::Tween tweenDown;
    int touchCount = 0;

    [[nodiscard]] float TargetZoom() const noexcept { return targetZoom_; }
    void SetTargetZoom(float value) noexcept { targetZoom_ = value; }
    [[nodiscard]] float CurrentZoom() const noexcept { return currentZoom_; }
    void SetCurrentZoom(float value) noexcept { currentZoom_ = value; }

    // Editor values; setting one only stores it.
    [[nodiscard]] float DefaultZoom() const noexcept { return defaultZoom; }
    void SetDefaultZoom(float v) noexcept { defaultZoom = v; }
    [[nodiscard]] MinMax MinMaxZoom() const noexcept { return minMaxZoom; }
    void SetMinMaxZoom(MinMax v) noexcept { minMaxZoom = v; }
    [[nodiscard]] ::ZoomTarget ZoomTarget() const noexcept { return zoomTarget; }
    void SetZoomTarget(::ZoomTarget v) noexcept { zoomTarget = v; }
    [[nodiscard]] engine::Vector2 CustomPosition() const noexcept { return customPosition; }
    void SetCustomPosition(engine::Vector2 v) noexcept { customPosition = v; }
    [[nodiscard]] ::ZoomType ZoomType() const noexcept { return zoomType; }
    void SetZoomType(::ZoomType v) noexcept { zoomType = v; }
    [[nodiscard]] float ElasticLimit() const noexcept { return elasticLimit; }
    void SetElasticLimit(float v) noexcept { elasticLimit = v; }
    [[nodiscard]] float ElasticDamping() const noexcept { return elasticDamping; }
    void SetElasticDamping(float v) noexcept { elasticDamping = v; }
    [[nodiscard]] ::ZoomMode ZoomMode() const noexcept { return zoomMode; }
    void SetZoomMode(::ZoomMode v) noexcept { zoomMode = v; }
    [[nodiscard]] bool UseDoubleTap() const noexcept { return useDoubleTap; }
    void SetUseDoubleTap(bool v) noexcept { useDoubleTap = v; }
    [[nodiscard]] engine::Button* ZoomInButton() const noexcept { return zoomInButton.Get(); }
    void SetZoomInButton(engine::Button* v) noexcept { zoomInButton = v; }
    [[nodiscard]] engine::Vector2 ZoomInPosition() const noexcept { return zoomInPosition; }
    void SetZoomInPosition(engine::Vector2 v) noexcept { zoomInPosition = v; }
    [[nodiscard]] float ZoomInIncrement() const noexcept { return zoomInIncrement; }
    void SetZoomInIncrement(float v) noexcept { zoomInIncrement = v; }
    [[nodiscard]] float ZoomInSmoothing() const noexcept { return zoomInSmoothing; }
    void SetZoomInSmoothing(float v) noexcept { zoomInSmoothing = v; }
    [[nodiscard]] engine::Button* ZoomOutButton() const noexcept { return zoomOutButton.Get(); }
    void SetZoomOutButton(engine::Button* v) noexcept { zoomOutButton = v; }
    [[nodiscard]] engine::Vector2 ZoomOutPosition() const noexcept { return zoomOutPosition; }
    void SetZoomOutPosition(engine::Vector2 v) noexcept { zoomOutPosition = v; }
    [[nodiscard]] float ZoomOutIncrement() const noexcept { return zoomOutIncrement; }
    void SetZoomOutIncrement(float v) noexcept { zoomOutIncrement = v; }
    [[nodiscard]] float ZoomOutSmoothing() const noexcept { return zoomOutSmoothing; }
    void SetZoomOutSmoothing(float v) noexcept { zoomOutSmoothing = v; }
    [[nodiscard]] engine::Slider* ZoomSlider() const noexcept { return zoomSlider.Get(); }
    void SetZoomSlider(engine::Slider* v) noexcept { zoomSlider = v; }
    [[nodiscard]] engine::GameObject* ZoomView() const noexcept { return zoomView.Get(); }
    void SetZoomView(engine::GameObject* v) noexcept { zoomView = v; }
    [[nodiscard]] bool RestrictZoomMovement() const noexcept { return restrictZoomMovement; }
    void SetRestrictZoomMovement(bool v) noexcept { restrictZoomMovement = v; }
    [[nodiscard]] float DoubleTapTargetTime() const noexcept { return doubleTapTargetTime; }
    void SetDoubleTapTargetTime(float v) noexcept { doubleTapTargetTime = v; }
    [[nodiscard]] float ScrollWheelIncrement() const noexcept { return scrollWheelIncrement; }
    void SetScrollWheelIncrement(float v) noexcept { scrollWheelIncrement = v; }
    [[nodiscard]] float ScrollWheelSmoothing() const noexcept { return scrollWheelSmoothing; }
    void SetScrollWheelSmoothing(float v) noexcept { scrollWheelSmoothing = v; }

    // The scroll view's content and viewport rectangles; null while either is missing.
    [[nodiscard]] engine::RectTransform* Content() const;
    [[nodiscard]] engine::RectTransform* Viewport() const;
    // Where the current zoom sits between the limits, 0 at the minimum and 1 at the maximum.
    [[nodiscard]] float ZoomProgress() const;
    // How far the content reaches beyond the viewport: (left, right, bottom, top).
    [[nodiscard]] engine::Vector4 ZoomMargin() const;
    // The zoom at which the content just covers the viewport on both axes; the screen's shape
    // decides it. The zoom never rests below it, so no side of the view shows past the picture.
    // 0 while the content or the viewport is missing or empty.
    [[nodiscard]] float CoverZoom() const;
    // Scales a content that the view has not taken yet up until it covers the viewport (the level
    // spawner hands the picture over before the zoom view may run, as on the first level).
    void CoverViewport();
    // False, with an error line, when a camera-mode canvas has no world camera.
    [[nodiscard]] bool IsValidConfig();

    // Stores the target and its smoothing time, then clamps the target to the limits.
    void SetZoom(float targetZoom, float smoothing);
    // Moves the content's pivot (a fraction of the content) without moving it on screen.
    void SetPivot(engine::Vector2 pivot);
    // Zoom by `increment` around a screen point given as a fraction of the screen.
    void ZoomIn(engine::Vector2 pivot, float increment, float smoothing);
    void ZoomOut(engine::Vector2 pivot, float increment, float smoothing);
    // `value` bent into [minValue, maxValue] with a sine-shaped overshoot of at most `limit`.
    [[nodiscard]] static float ElasticClamp(float value, float minValue, float maxValue, float limit,
                                            float damping);

    // Counts the clicks of a double tap.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Press, drag and release feed the wrong-tap lock: a plain tap on the picture that hits no
    // item locks every item for `delayClick` seconds and shows the countdown icon.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static constexpr float kDragClearDelay = 0.1f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Setup();
    void UpdateItemButtons();
    void UpdateZoom();
    void PinchStep();
    void WheelStep();
    void UpdateMinimap();
    void UpdateDoubleTap();
    // The content pivot that puts `screen` under the pivot; false when the point does not
    // convert into the content's space.
    bool PivotUnder(engine::Vector2 screen, engine::Vector2& pivot) const;
    void SetScrolling(bool on);
    void StartWrongTapLock();

    float targetZoom_ = 1;
    float currentZoom_ = 1;
    // The configuration check passed at start; otherwise the frame work stays off.
    bool configValid_ = false;
    // Setup ran; it waits for the scroll view's content when the view starts without one.
    bool ready_ = false;
    // One item as the gating reads it: the item for its threshold, its button, and which of
    // the items' parents gives its scale.
    struct ItemGate {
        ItemFind* item;
        engine::Button* button;
        std::uint32_t parent;
    };
    static constexpr std::uint32_t kNoParent = UINT32_MAX;
    // Reads the live items into the gate arrays again when the scenes' structure (objects made,
    // destroyed, moved between parents, shown, hidden, enabled) or the item list changed since
    // the last read. While neither changed, every pointer the arrays hold stays valid.
    void RefreshItemGates();

    std::vector<ItemGate> gates_;
    // The distinct parents of the gated items (nearly always the one picture).
    std::vector<const engine::Transform*> gateParents_;
    // Their x scales, read once a frame.
    std::vector<float> gateScales_;
    bool gatesRead_ = false;
    std::uint64_t gatesStructure_ = 0;
    // What the item list looked like at the last read, so that edits of the list that move no
    // object are seen too.
    const void* gatesListData_ = nullptr;
    std::size_t gatesListSize_ = 0;
    const ItemFind* gatesListFront_ = nullptr;
    const ItemFind* gatesListBack_ = nullptr;
};
