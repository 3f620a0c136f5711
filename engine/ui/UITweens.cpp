/*
 * Builds tweens that each animate one property of a UI component. The DO functions pass a getter
 * and a setter to Make, which wraps them around a handle and sets the component as the tween's
 * target. Two of them, fade and colour, also serve the editor animation through builders
 * registered during static initialisation.
 */
#include "engine/ui/UITweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/DOTweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Getter and setter through a handle, so a tween never writes into a destroyed component even
// in the frame its owner goes.
template <class C, class V, class Get, class Set>
Tween Make(C* target, V end, float duration, Get get, Set set) {
    // A null target gives an empty Tween, so callers need not check first.
    if (!target) return {};
    Ref<C> handle(target);
    // Once the target is gone the getter yields V{}, such as 0 for a float, instead of reading
    // through a dead pointer.
    return DOTween::To<V>([handle, get]() { return handle ? get(*handle) : V{}; },
                          [handle, set](V v) {
                              if (handle) set(*handle, v);
                          },
                          end, duration)
        .SetTarget(target);
}

// The comma expression runs the registration for its effect and then yields true, giving this
// constant a value. Nothing reads it, hence maybe_unused.
[[maybe_unused]] const bool registeredBuilders = (RegisterUITweenBuilders(), true);

}  // namespace

void RegisterUITweenBuilders() {
    // The editor animation's graphic types act on the graphic (or canvas group) of its object.
    DOTweenAnimation::SetBuilder(DOTweenAnimationType::Fade, [](DOTweenAnimation& a) -> Tween {
        // The graphic is tried first, so an object with both a graphic and a canvas group fades
        // just the graphic.
        if (auto* g = a.GetComponent<Graphic>()) return DOFade(g, a.endValueFloat, a.duration);
        if (auto* cg = a.GetComponent<CanvasGroup>()) return DOFade(cg, a.endValueFloat, a.duration);
        Log::Error(a.ToString() + ": a fade needs a graphic or a canvas group on the object", &a);
        return {};
    });
    // There is no fallback to a canvas group here, unlike the fade; without a graphic the result
    // is an empty tween and a logged error.
    DOTweenAnimation::SetBuilder(DOTweenAnimationType::Color, [](DOTweenAnimation& a) -> Tween {
        if (auto* g = a.GetComponent<Graphic>()) return DOColor(g, a.endValueColor, a.duration);
        Log::Error(a.ToString() + ": a colour tween needs a graphic on the object", &a);
        return {};
    });
}

// Writes alpha alone and leaves red, green and blue to other code. DOColor writes all four
// channels, so running both on one graphic makes them compete for alpha.
Tween DOFade(Graphic* graphic, float endAlpha, float duration) {
    return Make(graphic, endAlpha, duration, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; });
}

Tween DOColor(Graphic* graphic, Color end, float duration) {
    return Make(graphic, end, duration, [](Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; });
}

Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
    return Make(group, endAlpha, duration, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; });
}

// This and the RectTransform tweens below go through the component's setters, so whatever a setter
// does on a change also happens at each step.
Tween DOFillAmount(Image* image, float end, float duration) {
    return Make(image, end, duration, [](Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); });
}

Tween DOPivot(RectTransform* rect, Vector2 end, float duration) {
    return Make(rect, end, duration, [](RectTransform& r) { return r.pivot(); }, [](RectTransform& r, Vector2 v) { r.SetPivot(v); });
}

Tween DOSizeDelta(RectTransform* rect, Vector2 end, float duration) {
    return Make(rect, end, duration, [](RectTransform& r) { return r.sizeDelta(); },
                [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
}

Tween DOAnchorPos(RectTransform* rect, Vector2 end, float duration) {
    return Make(rect, end, duration, [](RectTransform& r) { return r.anchoredPosition(); },
                [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

}  // namespace engine
