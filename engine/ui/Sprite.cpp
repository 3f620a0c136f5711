/*
 * Registers a sprite's area, pivot and scale as content fields, and builds named sprites that keep
 * the default pixels per unit.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/MathReflection.h"
#include "engine/core/Reflection.h"

namespace engine {

LUMORA_DEFINE_TYPE(Sprite, "engine.Sprite") {
    t.Field("rect", &Sprite::rect_);
    t.Field("pivot", &Sprite::pivot_);
    t.Field("pixelsPerUnit", &Sprite::pixelsPerUnit_);
}

Sprite::Sprite(std::string name, Rect rect, Vector2 pivot) : rect_(rect), pivot_(pivot) { SetName(std::move(name)); }

}  // namespace engine
