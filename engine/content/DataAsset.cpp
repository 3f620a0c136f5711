/*
 * Defines the reflected type "engine.DataAsset" with an empty body, so no fields are added.
 */
#include "engine/content/DataAsset.h"

#include "engine/core/Reflection.h"

namespace engine {

LUMORA_DEFINE_TYPE(DataAsset, "engine.DataAsset") {}

}  // namespace engine
