/*
 * Copies the canvas's local scale once in Start; without a canvas the scale stays as it was.
 */
#include "game/screens/IndicatorParent.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

LUMORA_DEFINE_TYPE(IndicatorParent, "IndicatorParent") { t.Field("canvas", &IndicatorParent::canvas); }

void IndicatorParent::Start() {
    if (canvas) transform()->SetLocalScale(canvas->localScale());
}
