#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips its branch to its own rectangle: nothing outside it is drawn or takes the pointer.
class RectMask2D : public Component {
    LUMORA_OBJECT(RectMask2D, Component)
};

}  // namespace engine
