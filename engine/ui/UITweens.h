#pragma once
// Tweens of UI values, owned by the component they change (so its destruction ends them).
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

Tween DOFade(Graphic* graphic, float endAlpha, float duration);
Tween DOColor(Graphic* graphic, Color end, float duration);
Tween DOFade(CanvasGroup* group, float endAlpha, float duration);
Tween DOFillAmount(Image* image, float end, float duration);
Tween DOPivot(RectTransform* rect, Vector2 end, float duration);
Tween DOSizeDelta(RectTransform* rect, Vector2 end, float duration);
Tween DOAnchorPos(RectTransform* rect, Vector2 end, float duration);

// Gives the editor tween animation its fade and colour types (done at start-up; tests that
// replace a builder put these back).
void RegisterUITweenBuilders();

}  // namespace engine
