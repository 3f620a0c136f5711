/*
 * Registers Graphic's fields by name, looks up its canvas and rect transform, and applies the
 * padding that shifts the edges of its pointer area.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathReflection.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneStamp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

LUMORA_DEFINE_TYPE(Graphic, "engine.Graphic") {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
    t.Field("raycastPadding", &Graphic::raycastPadding);
}

Canvas* Graphic::canvas() const {
    for (GameObject* g = gameObject(); g; g = g->parent())
        for (Canvas* c : g->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Graphic::SetRaycastPadding(Vector4 padding) noexcept {
    // An unchanged value returns before the bump, so setting it every frame does not invalidate
    // cached raycasts.
    if (padding == raycastPadding) return;
    raycastPadding = padding;
    SceneStamp::Bump();
}

Rect Graphic::RaycastArea(const Rect& rect) const noexcept {
    const Vector4& p = raycastPadding;
    // Padding of -12 on all four sides turns a 20 by 20 rect at 0,0 into 44 by 44 at -12,-12.
    return {rect.x + p.x, rect.y + p.y, rect.width - p.x - p.z, rect.height - p.y - p.w};
}

}  // namespace engine
