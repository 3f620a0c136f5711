#pragma once
// The names content uses for text anchors. Every file that reflects a TextAnchor field includes
// this, so that the field reader is the same everywhere (names, not bare numbers).
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

namespace engine {

LUMORA_ENUM_NAMES(TextAnchor, {TextAnchor::UpperLeft, "UpperLeft"}, {TextAnchor::UpperCenter, "UpperCenter"},
                  {TextAnchor::UpperRight, "UpperRight"}, {TextAnchor::MiddleLeft, "MiddleLeft"},
                  {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
                  {TextAnchor::LowerLeft, "LowerLeft"}, {TextAnchor::LowerCenter, "LowerCenter"},
                  {TextAnchor::LowerRight, "LowerRight"})

}  // namespace engine
