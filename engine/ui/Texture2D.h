#pragma once
#include "engine/core/Object.h"
#include "engine/core/TypeMacros.h"

namespace engine {

// A picture a graphic draws from; only its size is kept (headless runs draw nothing).
class Texture2D : public Object {
    LUMORA_OBJECT(Texture2D, Object)
public:
    int width = 0;
    int height = 0;
};

}  // namespace engine
