#include "game/gameplay/WinSequence.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/platform/Log.h"
#include "engine/rx/Scheduler.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/MultiTouchScrollRect.h"

using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

namespace {

// One run of the sequence, shared by its timers and tween callbacks.
struct Run {
    WinSequence::Stage stage;
    float scale = 1;
    WinSequence::PanRange range;
    float animationLength = 0;
};
using RunPtr = std::shared_ptr<Run>;

void After(const RunPtr& run, double seconds, std::function<void()> action) {
    // With the level gone the action is dropped, and so are the steps it would have started,
    // Finish among them.
    if (!run->stage.level) return;
    engine::Scheduler::MainThread().Schedule(seconds, std::move(action)).AddTo(run->stage.level.Get());
}

// The resting height of the picture, read afresh each time since the scene may move it.
float RestY() {
    GameController* controller = GameController::Instance();
    if (!controller || !controller->startMovePoint) return 0;
    return controller->startMovePoint->localPosition().y;
}

MultiTouchScrollRect* PanView() {
    GameController* controller = GameController::Instance();
    return controller ? controller->multiTouchScrollRect.Get() : nullptr;
}

// The flash, with `underFlash` run at its peak; without a controller there is nothing to cover
// the change, so it happens at once.
void Flash(std::function<void()> underFlash) {
    if (GameController* controller = GameController::Instance()) controller->Splash(std::move(underFlash));
    else underFlash();
}

void Finish() {
    // The confetti needs a controller, but the popup notice goes out without one, so a missing
    // controller does not hold up the end of the level.
    if (GameController* controller = GameController::Instance()) controller->Confetti();
    Observer::Instance().Notify(ObserverName::SHOW_WIN_POPUP);
}

// The screen's pan range cut to the picture as it is now blown up. What shows is the view area,
// and at least the screen.
WinSequence::PanRange PictureRange(const RunPtr& run) {
    engine::RectTransform* content = run->stage.content.Get();
    if (!content) return run->range;
    float view = static_cast<float>(engine::Screen::width());
    if (auto* parent = dynamic_cast<engine::RectTransform*>(content->parent())) view = std::max(view, parent->rect().width);
    return WinSequence::ClampToPicture(run->range, content->rect().width * std::abs(content->localScale().x), view);
}

void StartPan(const RunPtr& run) {
    engine::RectTransform* content = run->stage.content.Get();
    if (!content) return;
    engine::Tween pan = engine::DOLocalMove(content, {PictureRange(run).to, RestY(), 0}, run->stage.moveDuration)
                            .SetEase(engine::Ease::Linear)
                            .OnComplete([] {
                                if (MultiTouchScrollRect* view = PanView()) view->allowDrag = true;
                            });
    if (run->stage.onPan) run->stage.onPan(pan);
}

// The scale the picture zooms back out to: `scale`, or more where the picture at `scale` would
// not cover the pan view (a screen wider than the picture's shape), so that no black band shows.
engine::Vector3 ZoomOutScale(const RunPtr& run, engine::Vector3 scale) {
    engine::RectTransform* content = run->stage.content.Get();
    MultiTouchScrollRect* view = PanView();
    engine::RectTransform* viewport = view ? view->viewport.Get() : nullptr;
    if (!content || !viewport) return scale;
    const float grow = WinSequence::CoverFactor(viewport->rect().size(), content->rect().size(), {scale.x, scale.y});
    if (grow <= 1) return scale;
    return {scale.x * grow, scale.y * grow, scale.z};
}

// While the picture zooms out, an offset that suited the zoomed-in view can carry its edge into
// the view before the move back to the middle catches up: hold the edge at the view's side.
void KeepCoveringSideways(const RunPtr& run) {
    engine::RectTransform* content = run->stage.content.Get();
    MultiTouchScrollRect* view = PanView();
    engine::RectTransform* viewport = view ? view->viewport.Get() : nullptr;
    if (!content || !viewport) return;
    engine::Vector3 c[4], v[4];
    content->GetWorldCorners(c);
    viewport->GetWorldCorners(v);
    const float cMin = std::min(c[0].x, c[2].x), cMax = std::max(c[0].x, c[2].x);
    const float vMin = std::min(v[0].x, v[2].x), vMax = std::max(v[0].x, v[2].x);
    if (cMax - cMin < vMax - vMin) return;  // too narrow to cover; nothing to hold
    float shift = 0;
    if (cMin > vMin) shift = vMin - cMin;
    else if (cMax < vMax) shift = vMax - cMax;
    if (shift == 0 || !std::isfinite(shift)) return;
    engine::Vector3 delta{shift, 0, 0};
    if (engine::Transform* parent = content->parent()) delta = parent->InverseTransformVector(delta);
    content->SetLocalPosition(content->localPosition() + delta);
}

void HideSlotsAfter(const RunPtr& run, double seconds) {
    After(run, seconds, [run] {
        if (run->stage.itemSlots) run->stage.itemSlots->SetActive(false);
    });
}

// Animated art: zoom out, reveal and play the animation under a flash, then blow up and pan.
void BlowUpAnimated(const RunPtr& run) {
    engine::RectTransform* content = run->stage.content.Get();
    if (!content) return;
    // Made before the flash so that, ending together, the scale's completion runs first.
    engine::DOScale(content, run->scale, 0.5f).SetEase(engine::Ease::Linear).OnComplete([run] {
        if (MultiTouchScrollRect* view = PanView()) view->SetNormalizedPosition({0, 0});
        After(run, 1, Finish);
    });
    Flash([run] {
        engine::RectTransform* content = run->stage.content.Get();
        if (!content) return;
        float y = RestY();
        if (engine::RectTransform* area = run->stage.viewTranform.Get()) {
            area->SetPosition({area->localPosition().x, y, 0});
            area->SetLocalPosition({0, 0, 0});
        }
        content->SetLocalPosition({PictureRange(run).from, y, 0});
        StartPan(run);
    });
}

void RearrangeAnimated(const RunPtr& run) {
    engine::RectTransform* content = run->stage.content.Get();
    if (!content) return;
    if (MultiTouchScrollRect* view = PanView()) view->SetNormalizedPosition({0.5f, 0.5f});
    engine::DOLocalMove(content, {content->localPosition().x, RestY(), 0}, 1);
    engine::DOPivot(content, {0.5f, 0.5f}, 1);
    HideSlotsAfter(run, 1);
    run->animationLength = 0;
    if (engine::SkeletonAnimation* skeleton = run->stage.skeletonAnimation.Get()) {
        // This reads the entry that track 0 holds when the zoom-out ends, before the flash in
        // StartAnimated calls Play. With a duration of 4 the blow-up follows 4 s from here; with
        // no entry the length stays 0 and the blow-up is scheduled with no delay.
        if (auto current = skeleton->GetCurrent(0)) run->animationLength = current->duration;
        else engine::Log::Warning("Win: the level's skeletal art has no animation on track 0", skeleton);
    }
    After(run, run->animationLength, [run] { BlowUpAnimated(run); });
}

void StartAnimated(const RunPtr& run) {
    engine::DOScale(run->stage.content.Get(), ZoomOutScale(run, {1, 1, 1}), 2)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([run] { KeepCoveringSideways(run); })
        .OnComplete([run] { RearrangeAnimated(run); });
    After(run, 2.5, [run] {
        After(run, 0.5, [run] {
            if (run->stage.skeletonAnimation) run->stage.skeletonAnimation->gameObject()->SetActive(true);
        });
        Flash([run] { WinSequence::Play(run->stage.skeletonAnimation.Get(), run->stage.animation, run->stage.loop); });
    });
}

// Still art: zoom out, then blow up under a flash and pan.
void BlowUpStill(const RunPtr& run) {
    engine::RectTransform* content = run->stage.content.Get();
    if (!content) return;
    engine::DOPivot(content, {0.5f, 0.5f}, 0);
    content->SetLocalPosition({content->localPosition().x, RestY(), 0});
    if (run->stage.viewTranform) run->stage.viewTranform->SetLocalPosition({0, 0, 0});
    After(run, 1, Finish);
    // This path does not use range.from: the pan to range.to begins wherever the picture stands
    // once the view is at horizontal position 0.
    if (MultiTouchScrollRect* view = PanView()) view->SetHorizontalNormalizedPosition(0);
    StartPan(run);
}

void StartStill(const RunPtr& run) {
    HideSlotsAfter(run, 0.5);
    if (run->stage.viewTranform)
        engine::DOLocalMove(run->stage.viewTranform.Get(), {0, 0, 0}, 3).SetEase(engine::Ease::Linear);
    engine::RectTransform* content = run->stage.content.Get();
    engine::DOLocalMove(content, {0, RestY(), 0}, 3).SetEase(engine::Ease::Linear);
    engine::DOScale(content, ZoomOutScale(run, run->stage.firstScale), 3)
        .SetEase(engine::Ease::OutQuart)
        .OnUpdate([run] { KeepCoveringSideways(run); })
        .OnComplete([run] {
        if (MultiTouchScrollRect* view = PanView()) {
            view->SetVerticalNormalizedPosition(0);
            view->SetHorizontalNormalizedPosition(0.5f);
        }
        Flash([run] {
            engine::RectTransform* content = run->stage.content.Get();
            if (!content) return;
            engine::DOScale(content, run->stage.firstScale * run->scale, 0)
                .SetEase(engine::Ease::Linear)
                .OnComplete([run] { BlowUpStill(run); });
        });
    });
}

}  // namespace

float WinSequence::BlowUpScale(int width, int height) noexcept {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // A screen without a size would lead to a division by zero, so the picture keeps its scale.
    if (w <= 0 || h <= 0) return 1;
    // The terms come to 0.85 * h / w and 2.55 * w / h. At 1080 by 1920 they are about 1.51 and
    // 1.43, so the first wins; at 1536 by 2048 they are about 1.13 and 1.91, so the second does.
    // They meet where h / w is the square root of 3, which keeps the result at about 1.47 or more.
    return std::max(((10.0f / w) * 0.085f) * h, ((30.0f / h) * 0.085f) * w);
}

WinSequence::PanRange WinSequence::PanRangeFor(float scale, int width) noexcept {
    // Integer halves, truncated toward zero, so an odd width pans symmetrically.
    return {scale * static_cast<float>(width / 2), scale * static_cast<float>((-width) / 2)};
}

float WinSequence::CoverFactor(engine::Vector2 view, engine::Vector2 picture, engine::Vector2 scale) noexcept {
    const float shownW = picture.x * std::abs(scale.x), shownH = picture.y * std::abs(scale.y);
    if (!(view.x > 0 && view.y > 0 && shownW > 0 && shownH > 0)) return 1;
    const float grow = std::max(view.x / shownW, view.y / shownH);
    return std::isfinite(grow) ? grow : 1;
}

WinSequence::PanRange WinSequence::ClampToPicture(PanRange range, float pictureWidth, float viewWidth) noexcept {
    const float edge = std::max(0.0f, (pictureWidth - viewWidth) * 0.5f);
    return {std::clamp(range.from, -edge, edge), std::clamp(range.to, -edge, edge)};
}

void WinSequence::Run(bool& won, Stage stage) {
    if (won) return;
    // Set before the WIN notice goes out, so an observer that calls Run again with the same flag
    // starts no second show.
    won = true;
    // The leading :: picks the record type above; inside this class plain Run names the method.
    auto run = std::make_shared<::Run>();
    run->stage = std::move(stage);
    const int width = engine::Screen::width();
    run->scale = BlowUpScale(width, engine::Screen::height());
    run->range = PanRangeFor(run->scale, width);

    engine::Log::Info("Win");
    if (run->stage.playFinalStepSound) run->stage.playFinalStepSound();
    Observer::Instance().Notify(ObserverName::WIN);

    if (!run->stage.content || !run->stage.level) {
        // Without a picture there is no show; the player still gets the win panel.
        engine::Log::Error("Win sequence: the level has no picture to show", run->stage.level.Get());
        Finish();
        return;
    }
    if (run->stage.skeletonAnimation) StartAnimated(run);
    else StartStill(run);
}

void WinSequence::Play(engine::SkeletonAnimation* skeletonAnimation, const std::vector<std::string>& animation,
                       bool loop) {
    if (!skeletonAnimation || animation.empty()) return;
    // The loop flag reaches only the last name: three names with loop set are passed false, false,
    // true, and a single name is passed true.
    skeletonAnimation->SetAnimation(0, animation.front(), animation.size() == 1 && loop);
    for (std::size_t i = 1; i < animation.size(); ++i)
        skeletonAnimation->AddAnimation(0, animation[i], loop && i + 1 == animation.size(), 0);
}

void WinSequence::StopPanOnPress(engine::Tween& levelView) {
    if (engine::Input::GetMouseButtonDown(0)) levelView.Kill();
}
