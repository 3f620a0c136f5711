/*
 * Registers the texture's width and height as content fields.
 */
#include "engine/ui/Texture2D.h"

#include "engine/core/Reflection.h"

namespace engine {

LUMORA_DEFINE_TYPE(Texture2D, "engine.Texture2D") {
    t.Field("width", &Texture2D::width);
    t.Field("height", &Texture2D::height);
}

}  // namespace engine
