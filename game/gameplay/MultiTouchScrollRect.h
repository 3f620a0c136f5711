#pragma once
#include "engine/ui/ScrollRect.h"

// The scroll view that pans the level picture; the toolkit's scroll view so far.
class MultiTouchScrollRect : public engine::ScrollRect {
    LUMORA_OBJECT(MultiTouchScrollRect, engine::ScrollRect)
};
