/*
 * Exposes the image's sprite and aspect flag to reflection under their member names.
 */
#include "engine/ui/VectorImage.h"

#include "engine/core/Reflection.h"

namespace engine {

LUMORA_DEFINE_TYPE(VectorImage, "engine.VectorImage") {
    t.Field("sprite", &VectorImage::sprite);
    t.Field("preserveAspect", &VectorImage::preserveAspect);
}

}  // namespace engine
