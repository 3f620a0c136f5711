#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite made from vector shapes, drawn over the rectangle.
class VectorImage : public Graphic {
    LUMORA_OBJECT(VectorImage, Graphic)
public:
    Ref<Sprite> sprite;
    bool preserveAspect = false;
};

}  // namespace engine
